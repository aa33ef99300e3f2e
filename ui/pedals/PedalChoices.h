#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "pedals/PedalModels.h"
#include "ui/commands/CommandTable.h"

namespace mirelda {

// What a foot pedal does: a command of the table, acting as its key does;
// play while held down; or nothing.
struct PedalChoice {
  enum class Kind { Command, HoldToPlay, Nothing };

  Kind kind;
  CommandId command;

  static constexpr PedalChoice Of(CommandId id) { return {Kind::Command, id}; }
  bool operator==(const PedalChoice&) const = default;
};

inline constexpr PedalChoice kHoldToPlay{PedalChoice::Kind::HoldToPlay, CommandId::PlayStop};
inline constexpr PedalChoice kPedalDoesNothing{PedalChoice::Kind::Nothing, CommandId::PlayStop};

// In the order the pedal dialog offers them.
inline constexpr std::array kPedalChoices{
    PedalChoice::Of(CommandId::Back),     PedalChoice::Of(CommandId::PlayStop), PedalChoice::Of(CommandId::Skip),
    PedalChoice::Of(CommandId::Backward), PedalChoice::Of(CommandId::Forward),  PedalChoice::Of(CommandId::Rewind),
    kHoldToPlay,                          PedalChoice::Of(CommandId::InsertTimestamp), kPedalDoesNothing,
};

// A command's choice is named as the command, so a stored choice keeps to
// the name the menus and buttons show.
std::string_view PedalChoiceName(PedalChoice choice);
// The choice offered under that name; none for any other name.
std::optional<PedalChoice> PedalChoiceNamed(std::string_view name);
// Left goes back, the middle plays or stops, the right skips.
PedalChoice DefaultPedalChoice(PedalPlace place);

}  // namespace mirelda
