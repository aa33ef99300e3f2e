#include "player/FifoHold.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelda {

FifoHold::FifoHold(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
  // Read-write never blocks on a pipe under Linux, whoever else has it open.
  fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

FifoHold::~FifoHold() { Release(); }

void FifoHold::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

}  // namespace mirelda
