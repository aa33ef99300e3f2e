// Long random runs of the playback logic on the simulated player: presses,
// slider steps, setting changes and (mostly) ticks. After every step the
// state must still be one the window can show and the player can take.
//
// MIRELDA_SOAK_SEED=<n> replays one seed; MIRELDA_SOAK_STEPS=<n> makes each
// run longer or shorter. A failure names the seed, the step and the steps
// that led there.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "tests/support/TransportRig.h"

namespace mirelda::testing {
namespace {

// Zero, sub-second and second-boundary lengths, where the end-of-sound test
// and the jump clamps meet, next to ordinary and very long sounds; and two
// that fail to open, one with the media layer's own text and one without.
struct SoundFile {
  std::string path;
  std::optional<std::int32_t> lengthMs;  // none: the open fails
  std::optional<std::string> damage;     // the open's message, when it has one

  std::string Failure() const { return damage.value_or("Unknown error code"); }
};

const std::vector<SoundFile>& SoundFiles() {
  static const std::vector<SoundFile> files{
      {"empty.wav", 0, {}},         {"one-ms.wav", 1, {}},        {"short.wav", 999, {}},
      {"second.wav", 1000, {}},     {"tick-and-a-half.wav", 1500, {}},
      {"four.wav", 4000, {}},       {"minute.wav", 60000, {}},    {"odd.wav", 61999, {}},
      {"long.wav", 600000, {}},     {"three-hours.wav", 3 * 3600 * 1000, {}},
      {"broken.wav", std::nullopt, "The file is damaged"},
      {"missing.wav", std::nullopt, std::nullopt},
  };
  return files;
}

struct SettingRange {
  Setting setting;
  const char* name;
  int min;
  int max;
};

constexpr SettingRange kSettings[] = {
    {Setting::Play, "Play", 1, 60},
    {Setting::Cycles, "Cycles", 1, 10},
    {Setting::ShiftBack, "Shift back", 0, 10},
    {Setting::Pause, "Pause", 0, 10},
};

// What a field can hold that is not an integer, as typed or pasted in.
constexpr const char* kNotIntegers[] = {"", "-", "abc", " 7", "+1", "99999999999", "1.5", "--2"};

std::optional<std::uint64_t> EnvNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return std::nullopt;
  return std::strtoull(text, nullptr, 10);
}

std::vector<std::uint64_t> Seeds() {
  if (const auto seed = EnvNumber("MIRELDA_SOAK_SEED")) return {*seed};
  return {20260101, 1, 2, 3, 4242};
}

int StepsPerRun() { return static_cast<int>(EnvNumber("MIRELDA_SOAK_STEPS").value_or(40000)); }

// Reads "-?digits" at the front of `text`, consuming it.
std::optional<std::int64_t> TakeInteger(std::string_view& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool IsPrefixAndInteger(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return TakeInteger(text).has_value() && text.empty();
}

// "Position: <p> from <l>" with 0 <= p <= l.
bool IsPositionPanel(std::string_view text) {
  constexpr std::string_view kPrefix = "Position: ";
  if (!text.starts_with(kPrefix)) return false;
  text.remove_prefix(kPrefix.size());
  const auto position = TakeInteger(text);
  if (!position || !text.starts_with(" from ")) return false;
  text.remove_prefix(6);
  const auto length = TakeInteger(text);
  return length && text.empty() && *position >= 0 && *position <= *length;
}

// Positions in "Seek(n)" and "SetStartPosition(n)" entries of the player's log.
std::vector<std::int64_t> HandedPositions(const std::string& log) {
  std::vector<std::int64_t> positions;
  std::string_view rest = log;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view entry = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    for (std::string_view command : {"Seek(", "SetStartPosition("}) {
      if (!entry.starts_with(command)) continue;
      entry.remove_prefix(command.size());
      positions.push_back(TakeInteger(entry).value_or(-1));
    }
  }
  return positions;
}

class EngineSoak : public ::testing::TestWithParam<std::uint64_t> {
 protected:
  EngineSoak() : random_(GetParam()) {
    for (const SoundFile& file : SoundFiles()) {
      if (file.lengthMs) {
        rig_.player.AddSound(file.path, *file.lengthMs);
      } else if (file.damage) {
        rig_.player.AddBrokenSound(file.path, *file.damage);
      }
    }
  }

  std::size_t Pick(std::size_t count) { return static_cast<std::size_t>(random_() % count); }
  int PickIn(int min, int max) { return min + static_cast<int>(Pick(static_cast<std::size_t>(max - min + 1))); }

  // Runs one random step; returns what went wrong, empty when nothing did.
  std::string RunStep() {
    allowedError_.reset();
    tickedWhilePlaying_ = false;
    const std::size_t roll = Pick(1000);
    if (roll < 700) {
      Do("tick", [this] {
        tickedWhilePlaying_ = rig_.transport.State().SoundOpened && rig_.transport.State().Playing;
        rig_.Tick();
      });
    } else if (roll < 740) {
      Do("Play/Stop", [this] { rig_.transport.PlayStop(); });
    } else if (roll < 765) {
      Do("Skip", [this] { rig_.transport.Skip(); });
    } else if (roll < 790) {
      Do("Back", [this] { rig_.transport.Back(); });
    } else if (roll < 805) {
      Do("Rewind", [this] { rig_.transport.Rewind(); });
    } else if (roll < 835) {
      Do("Forward", [this] { rig_.transport.Forward(); });
    } else if (roll < 865) {
      Do("Backward", [this] { rig_.transport.Backward(); });
    } else if (roll < 905) {
      UserSliderStep();
    } else if (roll < 995) {
      ChangeSetting();
    } else {
      OpenSound();
    }
    return Check();
  }

  std::string History() const {
    std::string lines;
    for (const std::string& step : history_) lines += "  " + step + "\n";
    return lines;
  }

  TransportRig rig_;

 private:
  // Runs the action; an error is a fault unless it is the one the step may raise.
  template <typename Action>
  void Do(std::string description, Action action) {
    history_.push_back(std::move(description));
    if (history_.size() > 30) history_.pop_front();
    error_.reset();
    try {
      action();
    } catch (const Error& error) {
      error_ = error.what();
    } catch (const std::exception& error) {
      error_ = std::string("non-Error exception: ") + error.what();
    }
  }

  // Mostly inside the range, now and then past either end (the slider clamps).
  void UserSliderStep() {
    const int max = rig_.view.SliderMax();
    const int position = Pick(10) == 0 ? PickIn(-5, max + 5) : PickIn(0, max);
    if (!rig_.player.IsOpen()) allowedError_ = kNoDeviceOpen;
    Do("user slider step to " + std::to_string(position), [this, position] { rig_.view.UserStep(position); });
  }

  void ChangeSetting() {
    const SettingRange& range = kSettings[Pick(std::size(kSettings))];
    const std::string text = Pick(8) == 0 ? kNotIntegers[Pick(std::size(kNotIntegers))]
                                          : std::to_string(PickIn(range.min, range.max));
    Do(std::string(range.name) + " := \"" + text + "\"", [this, &range, &text] {
      rig_.view.SetSetting(range.setting, text);
    });
  }

  void OpenSound() {
    const SoundFile& file = SoundFiles()[Pick(SoundFiles().size())];
    if (file.lengthMs) {
      expectedFilePanel_ = " File: " + file.path;
    } else {
      allowedError_ = file.Failure();
    }
    Do("open " + file.path, [this, &file] { rig_.transport.OpenSound(file.path); });
    if (!file.lengthMs && !error_) error_ = "opening " + file.path + " reported success";
  }

  std::string Check() {
    if (error_ && error_ != allowedError_) return "error: " + *error_;
    const PlaybackState& state = rig_.transport.State();
    const bool open = rig_.player.IsOpen();
    const std::string log = rig_.player.TakeLog();
    for (const std::int64_t position : HandedPositions(log)) {
      if (!open) return "position " + std::to_string(position) + " handed over with no sound open: " + log;
      if (position < 0 || position > rig_.player.Length())
        return "position " + std::to_string(position) + " outside 0.." + std::to_string(rig_.player.Length()) +
               ": " + log;
    }
    if (state.SeekSpeed < -3 || state.SeekSpeed > 3) return "SeekSpeed " + std::to_string(state.SeekSpeed);
    if (state.SoundOpened != open) return "SoundOpened disagrees with the player";
    const std::string caption = rig_.view.PlayCaption();
    if (caption != PlayStopCaption(state.Playing)) return "caption \"" + caption + "\" drawn over another state";
    if (const std::string panels = CheckPanels(); !panels.empty()) return panels;
    return CheckSlider();
  }

  std::string CheckPanels() {
    const FakeTransportView& view = rig_.view;
    const bool fastSeekPanels = view.Panel(0).empty() && view.Panel(1).empty();
    const bool cyclePanels = IsPrefixAndInteger(view.Panel(0), "Playing: ") &&
                             IsPrefixAndInteger(view.Panel(1), "Cycle: ");
    if (!fastSeekPanels && !cyclePanels) return "panels 0/1 \"" + view.Panel(0) + "\" \"" + view.Panel(1) + "\"";
    if (!view.Panel(2).empty() && !IsPositionPanel(view.Panel(2))) return "panel 2 \"" + view.Panel(2) + "\"";
    if (view.Panel(3) != expectedFilePanel_) return "panel 3 \"" + view.Panel(3) + "\"";
    if (history_.back() == "tick" && rig_.player.IsOpen()) {
      const std::string shown = "Position: " + std::to_string(rig_.player.Position() / 1000) + " from " +
                                std::to_string(rig_.player.Length() / 1000);
      if (view.Panel(2) != shown) return "panel 2 \"" + view.Panel(2) + "\" after a tick, player at " + shown;
    }
    return {};
  }

  std::string CheckSlider() {
    const FakeTransportView& view = rig_.view;
    if (view.SliderPosition() < 0 || view.SliderPosition() > view.SliderMax())
      return "slider at " + std::to_string(view.SliderPosition()) + " of " + std::to_string(view.SliderMax());
    if (!rig_.player.IsOpen()) return {};
    if (view.SliderMax() != rig_.player.Length()) return "slider maximum is not the sound's length";
    if (tickedWhilePlaying_ && view.SliderPosition() != rig_.player.Position())
      return "slider at " + std::to_string(view.SliderPosition()) + " after a tick, player at " +
             std::to_string(rig_.player.Position());
    return {};
  }

  std::mt19937_64 random_;
  std::deque<std::string> history_;
  std::optional<std::string> error_;
  std::optional<std::string> allowedError_;
  std::string expectedFilePanel_;
  bool tickedWhilePlaying_ = false;
};

TEST_P(EngineSoak, KeepsAConsistentStateThroughRandomUse) {
  const int steps = StepsPerRun();
  for (int step = 1; step <= steps; ++step) {
    const std::string fault = RunStep();
    if (fault.empty()) continue;
    FAIL() << "seed " << GetParam() << ", step " << step << ": " << fault << "\nlast steps:\n"
           << History() << "state: " << rig_.Snapshot();
  }
}

// Numbered rather than named by seed, so that a seed chosen in the
// environment still runs under the name CTest discovered first.
INSTANTIATE_TEST_SUITE_P(Random, EngineSoak, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace mirelda::testing
