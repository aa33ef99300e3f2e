#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "playback/VideoOutput.h"

namespace mirelda::test {

// A film that shows its own time: second k of it is a flat grey picture of
// brightness kClockStep * k and a tone of ToneOfSecond(k), both changing at
// the same sample-exact moment each second. 160 by 120, 25 frames a second.
inline constexpr int kClockStep = 30;
inline constexpr int kFrameMs = 40;
inline constexpr int kClockSeconds = 7;
double ToneOfSecond(int second);

// Writes the film (Motion JPEG and PCM in Matroska) with ffmpeg; throws
// std::runtime_error when it cannot.
void MakeClockFilm(const std::string& path);
// Writes the same tones as a sound file without a picture.
void MakeClockSound(const std::string& path);

// Which second of the film a frame shows, read from its middle pixel.
int SecondShown(const VideoFrame& frame);

// Keeps every frame the player sends, with when it came (CLOCK_MONOTONIC
// nanoseconds) and the second it shows.
class FrameLog final : public VideoFrameSink {
 public:
  struct Shown {
    std::int64_t atNs;
    int second;
  };
  void ShowFrame(VideoFrame frame) override;
  void ShowNoPicture() override;

  std::vector<Shown> Frames() const;
  int NoPictures() const;
  std::size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Shown> frames_;
  int noPictures_ = 0;
};

}  // namespace mirelda::test
