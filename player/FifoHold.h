#pragma once

#include <string>

namespace mirelda {

// Opening a named pipe for reading blocks until some process opens it for
// writing, and filesrc does that open inside the state change, on the
// caller's thread. While this object lives, it holds the pipe's write end
// itself (if the file is a pipe), so that open returns at once and the wait
// for data becomes the player's bounded preroll wait instead. Closing it
// (Release or destruction) gives a reader with no other writer its end of
// file, which lets the stalled pipeline wind down.
class FifoHold {
 public:
  explicit FifoHold(const std::string& path);
  ~FifoHold();
  FifoHold(const FifoHold&) = delete;
  FifoHold& operator=(const FifoHold&) = delete;

  void Release();

 private:
  int fd_ = -1;
};

}  // namespace mirelda
