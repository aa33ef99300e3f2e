#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace mirelda::bench {

// Makes `path` unless a finished copy is already there, so long sound files
// are made once and kept between runs; a run cut short leaves only a ".part"
// file behind, never a truncated one under the real name.
inline void Cached(const std::string& path, const std::function<void(const std::string& part)>& make) {
  if (std::filesystem::exists(path)) return;
  std::printf("making %s ...\n", path.c_str());
  std::fflush(stdout);
  const std::string part = path + ".part";
  make(part);
  std::filesystem::rename(part, path);
}

// The start of a gst-launch description: `seconds` of pink noise at `rate`
// with `channels`, raw, for an encoder to follow.
inline std::string PinkNoise(int rate, int channels, int seconds) {
  return "audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=" + std::to_string(rate / 10) +
         " num-buffers=" + std::to_string(seconds * 10) + " ! audio/x-raw,rate=" + std::to_string(rate) +
         ",channels=" + std::to_string(channels) + " ! audioconvert ! ";
}

}  // namespace mirelda::bench
