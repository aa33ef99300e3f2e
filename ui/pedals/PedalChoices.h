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

// What a pedal is most often given comes first, in the order the pedal
// dialog offers it; every other command follows in the table's order, and
// Nothing ends the list.
inline constexpr std::array kFirstPedalChoices{
    PedalChoice::Of(CommandId::Back),     PedalChoice::Of(CommandId::PlayStop), PedalChoice::Of(CommandId::Skip),
    PedalChoice::Of(CommandId::Backward), PedalChoice::Of(CommandId::Forward),  PedalChoice::Of(CommandId::Rewind),
    kHoldToPlay,                          PedalChoice::Of(CommandId::InsertTimestamp),
};

constexpr bool IsFirstPedalChoice(CommandId id) {
  for (const PedalChoice& choice : kFirstPedalChoices) {
    if (choice == PedalChoice::Of(id)) return true;
  }
  return false;
}

// Every command once, Hold to play and Nothing.
inline constexpr auto kPedalChoices = [] {
  std::array<PedalChoice, kCommands.size() + 2> choices{};
  std::size_t at = 0;
  for (const PedalChoice& choice : kFirstPedalChoices) choices.at(at++) = choice;
  for (const Command& command : kCommands) {
    if (!IsFirstPedalChoice(command.id)) choices.at(at++) = PedalChoice::Of(command.id);
  }
  choices.at(at++) = kPedalDoesNothing;
  return choices;
}();
static_assert(kPedalChoices.back() == kPedalDoesNothing, "every command is offered once");

// A command's choice is named as the command, so a stored choice keeps to
// the name the menus and buttons show. The name is the English one, which
// is what is stored; the dialog shows it translated.
std::string_view PedalChoiceName(PedalChoice choice);
// The choice offered under that name; none for any other name.
std::optional<PedalChoice> PedalChoiceNamed(std::string_view name);
// Left goes back, the middle plays or stops, the right skips.
PedalChoice DefaultPedalChoice(PedalPlace place);

}  // namespace mirelda
