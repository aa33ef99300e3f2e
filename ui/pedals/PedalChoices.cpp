/*
 * Maps pedal choices to their English names and back, and gives each pedal place the choice it
 * starts with.
 */
#include "ui/pedals/PedalChoices.h"

#include <algorithm>

#include <QtGlobal>

namespace mirelda {

std::string_view PedalChoiceName(PedalChoice choice) {
  switch (choice.kind) {
    case PedalChoice::Kind::Command: return CommandOf(choice.command).name;
    // The macro only marks the text for translation and yields it unchanged, so the English name
    // is what gets compared and stored.
    case PedalChoice::Kind::HoldToPlay: return QT_TRANSLATE_NOOP("PedalChoice", "Hold to play");
    case PedalChoice::Kind::Nothing: return QT_TRANSLATE_NOOP("PedalChoice", "Nothing");
  }
  return {};
}

std::optional<PedalChoice> PedalChoiceNamed(std::string_view name) {
  // Compares against PedalChoiceName itself, so the two directions cannot drift apart when a name
  // changes.
  const auto* found = std::find_if(kPedalChoices.begin(), kPedalChoices.end(),
                                   [name](PedalChoice choice) { return PedalChoiceName(choice) == name; });
  if (found == kPedalChoices.end()) return std::nullopt;
  return *found;
}

PedalChoice DefaultPedalChoice(PedalPlace place) {
  switch (place) {
    case PedalPlace::Left: return PedalChoice::Of(CommandId::Back);
    case PedalPlace::Middle: return PedalChoice::Of(CommandId::PlayStop);
    case PedalPlace::Right: return PedalChoice::Of(CommandId::Skip);
    case PedalPlace::Fourth: return kPedalDoesNothing;
  }
  return kPedalDoesNothing;
}

}  // namespace mirelda
