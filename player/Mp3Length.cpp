/*
 * Measures an MPEG audio file with libmpg123: a full scan counts the samples, and the stream's
 * rate turns them into time. Any failed step gives an empty result.
 */
#include "player/Mp3Length.h"

#include <mpg123.h>

#include <memory>

namespace mirelda {
namespace {

struct HandleDelete {
  void operator()(mpg123_handle* handle) const {
    mpg123_close(handle);
    mpg123_delete(handle);
  }
};
using HandlePtr = std::unique_ptr<mpg123_handle, HandleDelete>;

}  // namespace

std::optional<std::int64_t> Mp3LengthNs(const std::string& path) {
  int status = MPG123_OK;
  HandlePtr handle(mpg123_new(nullptr, &status));
  if (!handle) return std::nullopt;
  // The library's own diagnostics would go to stderr; the player reports
  // through its own errors instead.
  mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return std::nullopt;
  long rate = 0;
  int channels = 0;
  int encoding = 0;
  if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK || rate <= 0)
    return std::nullopt;
  // Must come before the length is asked for, which without a scan may be only an estimate.
  if (mpg123_scan(handle.get()) != MPG123_OK) return std::nullopt;
  const off_t samples = mpg123_length(handle.get());
  if (samples <= 0) return std::nullopt;
  // Multiplying before dividing keeps the fraction of a second: 66150 samples at 44100 Hz give
  // 1500000000 ns.
  return static_cast<std::int64_t>(samples) * 1'000'000'000 / rate;
}

}  // namespace mirelda
