#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/player/SoundFiles.h"

namespace mirelda::test {

// A PulseAudio server of the test's own: a null sink as the default sink,
// kept running by a silent stream, and its monitor recorded, so a test
// hears what a listener on a desktop would hear and when. The server is
// reached through PULSE_SERVER, which this sets for the whole process.
class PrivatePulse {
 public:
  PrivatePulse();
  ~PrivatePulse();
  PrivatePulse(const PrivatePulse&) = delete;
  PrivatePulse& operator=(const PrivatePulse&) = delete;

  // Whether the server runs; when not, why (for a test's skip message).
  bool Running() const { return server_ > 0; }
  const std::string& WhyNot() const { return whyNot_; }

  // What a crash or a restart of the sound server does to its clients.
  void Kill();
  bool Start();

 private:
  bool WaitReady();

  TempDir dir_;
  std::string address_;
  std::string whyNot_;
  pid_t server_ = -1;
  pid_t keepAlive_ = -1;
};

// Records the private server's sink monitor in the background. Times are
// CLOCK_MONOTONIC nanoseconds (std::chrono::steady_clock on Linux).
class MonitorRecording {
 public:
  static constexpr int kRate = 48000;

  // The server keeps up to `bufferMs` of sound for the recording when the
  // test falls behind; the first sound's time is as late as the buffer's
  // last part, 5 ms. The recording shares the machine with the player it
  // listens to: a short buffer loses sound whenever a jump keeps the cores
  // busy for a moment, which looks like sound the player lost.
  // One side of the stereo sound alone, or both mixed to one.
  enum class Side { Both, Left, Right };
  explicit MonitorRecording(int bufferMs = 1000, Side side = Side::Both);
  ~MonitorRecording();
  MonitorRecording(const MonitorRecording&) = delete;
  MonitorRecording& operator=(const MonitorRecording&) = delete;

  // The first moment at or after `fromNs` louder than `level` (full scale 1).
  std::optional<std::int64_t> FirstSoundAfter(std::int64_t fromNs, float level = 0.1f) const;
  // The last moment before `beforeNs` louder than `level`.
  std::optional<std::int64_t> LastSoundBefore(std::int64_t beforeNs, float level = 0.1f) const;

  // The longest stretch between fromNs and toNs with nothing louder than
  // `level`, in nanoseconds.
  std::int64_t LongestSilence(std::int64_t fromNs, std::int64_t toNs, float level = 0.1f) const;

  // What was heard from `fromNs` on, `count` samples at kRate, full scale 1;
  // silence where nothing was recorded.
  std::vector<float> Samples(std::int64_t fromNs, std::size_t count) const;

  // How often the recording lost sound (its buffer ran over); a recording
  // with gaps cannot tell where a sound was heard.
  int Gaps() const;

  // Everything recorded so far, block after block, with the time of each
  // block's first sample; the blocks' own times may jump a little where the
  // recording kept pace with the clock.
  struct Recorded {
    std::vector<std::int16_t> samples;
    std::vector<std::size_t> blockStarts;  // index of each block's first sample
    std::vector<std::int64_t> blockNs;
    std::int64_t TimeOf(std::size_t sample) const;
  };
  Recorded Samples() const;
  // Forgets the sound recorded before `ns`, block by block: an hour's
  // recording would fill the memory.
  void DropBefore(std::int64_t ns);

  // Called from the recording's streaming thread.
  void Append(std::int64_t startNs, const std::int16_t* samples, std::size_t count);

 private:
  struct Block {
    std::int64_t startNs;
    std::vector<std::int16_t> samples;
  };
  struct Pipeline;
  mutable std::mutex mutex_;
  std::vector<Block> blocks_;
  int gaps_ = 0;
  Pipeline* pipeline_ = nullptr;
};

std::int64_t MonotonicNs();

}  // namespace mirelda::test
