#include "bench/player/HeardJumpFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "bench/common/Measures.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardJumps.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {
namespace {

// Sound goes to the system's sink, that is the private server, while this
// lives.
class SystemSinkInUse {
 public:
  SystemSinkInUse() {
    if (const char* sink = std::getenv("MIRELDA_AUDIO_SINK")) saved_ = sink;
    unsetenv("MIRELDA_AUDIO_SINK");
  }
  ~SystemSinkInUse() {
    if (saved_) setenv("MIRELDA_AUDIO_SINK", saved_->c_str(), 1);
  }
  SystemSinkInUse(const SystemSinkInUse&) = delete;
  SystemSinkInUse& operator=(const SystemSinkInUse&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace

HeardJumpFigure MeasureHeardJumps(const std::vector<std::string>& files, int speed, int rounds) {
  const SystemSinkInUse systemSink;
  test::PrivatePulse pulse;
  if (!pulse.Running()) return {};
  std::vector<double> errors;
  for (const std::string& path : files) {
    const std::vector<float> reference = test::DecodeWhole(path);
    for (int round = 0; round < rounds; ++round) {
      GstAudioPlayer player;
      test::OpenFile(player, path);
      player.SetSpeed(speed);
      test::MonitorRecording monitor;
      test::SleepMs(300);
      const std::vector<test::Played> plays = test::PlayAsTheCycleJumps(player, speed);
      if (monitor.Gaps() > 0) continue;
      const std::optional<std::vector<double>> heard = test::HeardJumpErrors(monitor, reference, plays, "", false);
      // A play never heard counts as a jump off by a second.
      if (!heard) errors.push_back(1000);
      for (const double error : heard.value_or(std::vector<double>{})) errors.push_back(std::abs(error));
    }
  }
  if (errors.empty()) return {};
  return {Percentile(errors, 0.5), Percentile(errors, 1.0), static_cast<int>(errors.size())};
}

}  // namespace mirelda::bench
