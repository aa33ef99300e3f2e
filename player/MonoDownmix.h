#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mirelda {

// Turns interleaved frames of any number of channels into mono samples at a
// lower rate: each sample is the mean of `factor` frames of all channels.
// Finding pauses needs only the loudness of the voice band, which a rate of
// 11 kHz keeps, and costs in proportion to the samples it gets. A group of
// frames cut by the end of a block is completed by the next block.
class MonoDownmix {
 public:
  // The factor that brings `rate` down to a whole rate of at least 11025 Hz.
  static int FactorFor(int rate);

  MonoDownmix(int channels, int factor);

  int Factor() const { return factor_; }
  // Frames taken in that do not make a sample yet.
  int Pending() const { return pending_; }

  // Replaces `out` with the samples the frames complete.
  void Mix(std::span<const std::int16_t> interleaved, std::vector<float>& out);
  void Mix(std::span<const float> interleaved, std::vector<float>& out);

 private:
  template <typename Sample>
  void MixFrames(std::span<const Sample> interleaved, float unit, std::vector<float>& out);

  int channels_;
  int factor_;
  int pending_ = 0;
  float sum_ = 0;
};

}  // namespace mirelda
