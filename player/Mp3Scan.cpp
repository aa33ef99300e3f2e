#include "player/Mp3Scan.h"

#include <mpg123.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace mirelda {
namespace {

// Frame positions kept at most; libmpg123 doubles its step between them as
// the file grows, so an hour at 44.1 kHz keeps every 64th frame (1.7 s) and
// a jump never has to parse more than that from the nearest one.
constexpr long kMaxFrameOffsets = 4096;

struct HandleDelete {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using HandlePtr = std::unique_ptr<mpg123_handle, HandleDelete>;

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

// libmpg123's own reader makes two read calls per frame, which is most of
// the scan's time on a long file; a buffered stream makes it some 30 times
// faster.
ssize_t ReadBuffered(void* file, void* into, size_t count) {
  auto* stream = static_cast<std::FILE*>(file);
  const size_t got = std::fread(into, 1, count, stream);
  return std::ferror(stream) ? -1 : static_cast<ssize_t>(got);
}

off_t SeekBuffered(void* file, off_t offset, int whence) {
  auto* stream = static_cast<std::FILE*>(file);
  return fseeko(stream, offset, whence) == 0 ? ftello(stream) : -1;
}

}  // namespace

std::optional<Mp3Scan> ScanMp3(const std::string& path) {
  FilePtr file(std::fopen(path.c_str(), "rb"));
  struct stat info {};
  // Only a plain file can be scanned without taking data from a pipe.
  if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::setvbuf(file.get(), nullptr, _IOFBF, 1 << 16);

  int status = MPG123_OK;
  HandlePtr handle(mpg123_new(nullptr, &status));
  if (!handle) return std::nullopt;
  // The library's own diagnostics would go to stderr; the player reports
  // through its own errors instead.
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_param(handle.get(), MPG123_INDEX_SIZE, kMaxFrameOffsets, 0.0);
  if (mpg123_replace_reader_handle(handle.get(), ReadBuffered, SeekBuffered, nullptr) != MPG123_OK ||
      mpg123_open_handle(handle.get(), file.get()) != MPG123_OK)
    return std::nullopt;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
    return std::nullopt;
  if (mpg123_scan(handle.get()) != MPG123_OK) return std::nullopt;
  const off_t samples = mpg123_length(handle.get());
  if (samples <= 0) return std::nullopt;

  Mp3Scan scan;
  scan.lengthNs = static_cast<std::int64_t>(samples) * 1'000'000'000 / rate;
  scan.rate = static_cast<int>(rate);
  scan.samplesPerFrame = mpg123_spf(handle.get());
  off_t* offsets = nullptr;
  off_t step = 0;
  size_t fill = 0;
  if (scan.samplesPerFrame > 0 && mpg123_index(handle.get(), &offsets, &step, &fill) == MPG123_OK &&
      step > 0) {
    scan.frameOffsets.assign(offsets, offsets + fill);
    scan.framesPerOffset = step;
  }
  return scan;
}

}  // namespace mirelda
