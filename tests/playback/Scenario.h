/*
 * Plays table-driven scenarios against a fresh TransportRig and compares the rig's snapshot after
 * each step with the expected text. Everything done to the rig is an Action, so ready-made ones
 * and those built by the factory functions can be mixed freely and joined into one step. Settings
 * go in before the sound opens, and only the steps are checked.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TransportRig.h"

namespace mirelda::testing {

using Action = std::function<void(TransportRig&)>;

// One user action or tick, and the rig's snapshot right after it.
struct Step {
  Action act;
  std::string expected;
};

// A sound "a.wav" of soundMs (none when 0) opened with the given settings,
// the setup actions run unchecked, then the steps checked one by one.
struct Scenario {
  std::string name;
  std::int32_t soundMs = 60000;
  std::map<Setting, std::string> settings;
  std::vector<Action> setup;
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw bytes.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

inline const Action tick = [](TransportRig& rig) { rig.Tick(); };
inline const Action playStop = [](TransportRig& rig) { rig.transport.PlayStop(); };
inline const Action skip = [](TransportRig& rig) { rig.transport.Skip(); };
inline const Action back = [](TransportRig& rig) { rig.transport.Back(); };
inline const Action rewind = [](TransportRig& rig) { rig.transport.Rewind(); };
inline const Action forward = [](TransportRig& rig) { rig.transport.Forward(); };
inline const Action backward = [](TransportRig& rig) { rig.transport.Backward(); };
inline Action userStep(std::int32_t position) {
  return [position](TransportRig& rig) { rig.view.UserStep(position); };
}

inline Action setSetting(Setting setting, std::string text) {
  return [setting, text](TransportRig& rig) { rig.view.SetSetting(setting, text); };
}
inline Action open(std::string path, std::int32_t lengthMs) {
  return [path, lengthMs](TransportRig& rig) { rig.Open(path, lengthMs); };
}
// Several actions as one step.
inline Action seq(std::vector<Action> actions) {
  return [actions](TransportRig& rig) {
    for (const auto& act : actions) act(rig);
  };
}
// ticks(3) is a single step: its snapshot comes after the third tick and its log holds the player
// calls of all three.
inline Action ticks(int count) { return seq(std::vector<Action>(static_cast<std::size_t>(count), tick)); }

inline void RunScenario(const Scenario& scenario) {
  TransportRig rig;
  for (const auto& [setting, text] : scenario.settings) rig.view.SetSetting(setting, text);
  if (scenario.soundMs > 0) rig.Open("a.wav", scenario.soundMs);
  for (const auto& act : scenario.setup) act(rig);
  // Drops the player calls logged by opening and setup, so the first step's snapshot shows only
  // its own.
  rig.player.TakeLog();
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    scenario.steps[i].act(rig);
    EXPECT_EQ(rig.Snapshot(), scenario.steps[i].expected);
  }
}

// GoogleTest makes this part of the test's name, so scenario names must be unique within a suite
// and free of spaces and punctuation.
inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

}  // namespace mirelda::testing
