#pragma once

#include <QString>

#include "pedals/PedalWatcher.h"

namespace mirelda {

// Where the package puts the rule that lets the user at the desktop read
// the pedals.
inline constexpr const char* kPedalRulePath = "/usr/lib/udev/rules.d/70-mirelda-pedals.rules";

// One line of the pedal dialog: the pedal's name, its state and, when it
// cannot be read, what the user can do about it.
QString PedalStateLine(const PedalDevice& device, bool ruleInstalled);

// Shown when no pedal is found.
QString NoPedalLine();

}  // namespace mirelda
