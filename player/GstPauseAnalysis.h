#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "playback/PauseAnalysis.h"

namespace mirelda {

// Finds the pauses in a sound file, and its peaks, on a thread of its own,
// which decodes the whole file once with GStreamer, as fast as it can, at
// low priority. A file that cannot be decoded to its end leaves the maps as
// far as they got; nothing is reported. A dropped analysis stops soon by
// itself and never touches this object again: Cancel does not wait for it,
// and destruction waits for every analysis to stop and joins its thread,
// letting go only of one stuck in a decoder for seconds.
class GstPauseAnalysis final : public PauseAnalysis {
 public:
  GstPauseAnalysis();
  ~GstPauseAnalysis() override;
  GstPauseAnalysis(const GstPauseAnalysis&) = delete;
  GstPauseAnalysis& operator=(const GstPauseAnalysis&) = delete;

  std::shared_ptr<const PauseMap> Start(const std::string& path) override;
  std::shared_ptr<const PeakMap> Peaks() const override { return peaks_; }
  void Cancel() override;

 private:
  struct Workers;

  std::shared_ptr<Workers> workers_;
  std::shared_ptr<std::atomic<bool>> cancelled_;  // of the analysis under way
  std::shared_ptr<PeakMap> peaks_;  // of the analysis started last
};

}  // namespace mirelda
