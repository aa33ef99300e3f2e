#include "tests/pulse/HeardFragments.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "playback/ForwardingPlayer.h"
#include "playback/Transport.h"
#include "player/GstAudioPlayer.h"
#include "player/GstPauseAnalysis.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardStretches.h"
#include "tests/pulse/PrivatePulse.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Notes where each Play starts and when it was asked for.
class MarkedPlayer final : public ForwardingPlayer {
 public:
  using ForwardingPlayer::ForwardingPlayer;
  struct Mark {
    std::int32_t startMs;
    std::int64_t atNs;
  };
  std::vector<Mark> marks;

  void SetStartPosition(std::int32_t position) override {
    pending_ = position;
    ForwardingPlayer::SetStartPosition(position);
  }
  void Play() override {
    marks.push_back({pending_.value_or(Forwarded().Position()), MonotonicNs()});
    pending_.reset();
    ForwardingPlayer::Play();
  }

 private:
  std::optional<std::int32_t> pending_;
};

// The real analysis, keeping the map it hands out, to wait for its end.
class WatchedAnalysis final : public PauseAnalysis {
 public:
  std::shared_ptr<const PauseMap> Start(const std::string& path) override { return map = real_.Start(path); }
  std::shared_ptr<const PeakMap> Peaks() const override { return real_.Peaks(); }
  void Cancel() override { real_.Cancel(); }
  std::shared_ptr<const PauseMap> map;

 private:
  GstPauseAnalysis real_;
};

// The window's precise timer: each timeout is due an interval after the one
// before, however long the tick took, unless the logic asks for the wait to
// start afresh after a command or a tick.
class WindowTimer {
 public:
  explicit WindowTimer(Transport& transport)
      : transport_(transport), due_(Clock::now() + milliseconds(transport.NextTickMs())) {}

  void AfterEvent() {
    if (transport_.TakeTickRestart()) due_ = Clock::now() + milliseconds(transport_.NextTickMs());
  }
  void Fire() {
    std::this_thread::sleep_until(due_);
    due_ += milliseconds(transport_.NextTickMs());
    if (due_ < Clock::now()) due_ = Clock::now() + milliseconds(transport_.NextTickMs());
    transport_.Tick();
    AfterEvent();
  }

 private:
  Transport& transport_;
  Clock::time_point due_;
};

void WaitForAnalysis(const WatchedAnalysis& analysis) {
  const auto deadline = Clock::now() + std::chrono::minutes(2);
  while (!analysis.map || analysis.map->SettledMs() != kWholeRecording) {
    if (Clock::now() > deadline) throw std::runtime_error("the pause analysis did not finish in 2 minutes");
    std::this_thread::sleep_for(milliseconds(20));
  }
}

// A sound belongs to the last Play asked for before it began; the
// recording's times may stray from the clock by this much.
constexpr std::int64_t kTimeSlackNs = 300'000'000;

// Places the sound heard after each Play in the recording: its first and
// last 50 ms are looked for around where the logic started it.
std::vector<HeardPlay> PlaceInRecording(const std::vector<MarkedPlayer::Mark>& marks,
                                        const MonitorRecording::Recorded& heard,
                                        const std::vector<float>& reference) {
  std::vector<std::optional<SoundStretch>> sounds(marks.size());
  for (const SoundStretch& stretch : SoundStretches(heard.samples)) {
    const std::int64_t began = heard.TimeOf(stretch.begin);
    const auto after = std::upper_bound(marks.begin(), marks.end(), began + kTimeSlackNs,
                                        [](std::int64_t ns, const MarkedPlayer::Mark& mark) { return ns < mark.atNs; });
    if (after == marks.begin()) continue;
    std::optional<SoundStretch>& sound = sounds[static_cast<std::size_t>(after - marks.begin() - 1)];
    if (!sound) sound = stretch;
    sound->end = stretch.end;
  }
  std::vector<HeardPlay> plays;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    HeardPlay play;
    play.startedAtMs = marks[i].startMs;
    if (sounds[i]) {
      const PlacedStretch placed = PlaceStretch(heard.samples, *sounds[i], reference, play.startedAtMs, 300);
      play.fromMs = placed.fromMs;
      play.toMs = placed.toMs;
      play.found = placed.found;
    }
    plays.push_back(play);
  }
  return plays;
}

}  // namespace

std::vector<HeardPlay> HearFragments(const std::string& path, const CycleRun& run) {
  const std::vector<float> reference = DecodeWhole(path);
  // Seconds of buffer, so that a busy machine loses nothing of what was heard.
  MonitorRecording monitor(3000);
  GstAudioPlayer gstPlayer;
  MarkedPlayer player(gstPlayer);
  WatchedAnalysis analysis;
  testing::FakeTransportView view;
  view.SetSetting(Setting::Play, std::to_string(run.play));
  view.SetSetting(Setting::Cycles, std::to_string(run.cycles));
  view.SetSetting(Setting::ShiftBack, std::to_string(run.shiftBack));
  view.SetSetting(Setting::Pause, std::to_string(run.pause));
  Transport transport(player, view);
  transport.SetPauseAnalysis(&analysis);
  transport.SetFragmentsAtPauses(run.atPauses);
  transport.OpenSound(path);
  if (run.atPauses) WaitForAnalysis(analysis);

  WindowTimer timer(transport);
  transport.Rewind();
  timer.AfterEvent();
  transport.PlayStop();
  timer.AfterEvent();
  // The last play wanted has been stopped for its pause.
  const auto heardEnough = [&] {
    const PlaybackState& state = transport.State();
    return run.plays > 0 && player.marks.size() >= static_cast<std::size_t>(run.plays) && state.PlayLeft == 0 &&
           state.PauseLeft < run.pause;
  };
  while (view.PlayCaption() != kCaptionPlay && !heardEnough()) timer.Fire();
  if (view.PlayCaption() != kCaptionPlay) transport.PlayStop();
  std::this_thread::sleep_for(milliseconds(500));  // what was played reaches the monitor

  return PlaceInRecording(player.marks, monitor.Samples(), reference);
}

// The recording gives whole milliseconds, rounded down; an edge is found to
// a fraction of one, as the end of the sound is.
std::vector<Stretch> SilencesOf(const testing::SpokenRecording& recording) {
  std::vector<Stretch> silences;
  for (const auto& silence : recording.silences) silences.push_back({silence.beginMs, silence.endMs + 1});
  return silences;
}

bool InAPause(const std::vector<Stretch>& pauses, double ms) {
  return std::any_of(pauses.begin(), pauses.end(), [ms](const Stretch& pause) { return pause.Holds(ms); });
}

int EdgesInPauses(const std::vector<HeardPlay>& plays, const std::vector<Stretch>& pauses) {
  int count = 0;
  for (const HeardPlay& play : plays) {
    if (!play.found) continue;
    count += InAPause(pauses, play.fromMs) + InAPause(pauses, play.toMs);
  }
  return count;
}

std::vector<double> ReplayDifferencesMs(const std::vector<HeardPlay>& plays, int cycles) {
  std::vector<double> differences;
  const auto size = static_cast<std::size_t>(cycles);
  for (std::size_t first = 0; first + size <= plays.size(); first += size) {
    for (std::size_t replay = first + 1; replay < first + size; ++replay) {
      if (!plays[first].found || !plays[replay].found) continue;
      differences.push_back(std::max(std::abs(plays[replay].fromMs - plays[first].fromMs),
                                     std::abs(plays[replay].toMs - plays[first].toMs)));
    }
  }
  return differences;
}

}  // namespace mirelda::test
