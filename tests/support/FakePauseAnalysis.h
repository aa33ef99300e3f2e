#pragma once

#include <memory>
#include <string>
#include <vector>

#include "playback/PauseAnalysis.h"

namespace mirelda::testing {

// An analysis that finds at once the pauses the test gives it, settled as
// far as the test says; the test can move the last map on later.
class FakePauseAnalysis : public PauseAnalysis {
 public:
  void Finds(std::vector<Pause> pauses, std::int64_t settledMs = kWholeRecording) {
    pauses_ = std::move(pauses);
    settledMs_ = settledMs;
  }

  std::shared_ptr<const PauseMap> Start(const std::string& path) override {
    started.push_back(path);
    last = std::make_shared<PauseMap>();
    last->Add(pauses_, settledMs_);
    lastPeaks = std::make_shared<PeakMap>();
    return last;
  }
  std::shared_ptr<const PeakMap> Peaks() const override { return lastPeaks; }
  void Cancel() override { ++cancels; }

  std::vector<std::string> started;
  int cancels = 0;
  std::shared_ptr<PauseMap> last;
  std::shared_ptr<PeakMap> lastPeaks;  // empty: the test fills it

 private:
  std::vector<Pause> pauses_;
  std::int64_t settledMs_ = kWholeRecording;
};

}  // namespace mirelda::testing
