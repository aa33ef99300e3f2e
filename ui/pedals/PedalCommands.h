#pragma once

#include <array>
#include <functional>

#include <QObject>

#include "pedals/PedalModels.h"
#include "session/RememberedChoices.h"
#include "ui/commands/CommandSet.h"
#include "ui/pedals/PedalChoices.h"

namespace mirelda {

class PedalWatcher;

// Fires the command chosen for a pedal when it goes down, as its key would:
// once however long it is held, and not while a dialog is open in Mirelda.
// Hold to play is Play/Stop at press when stopped, and again at release when
// playing: the sound plays while the pedal is down, whether or not it played
// before, and a Play/Stop key pressed meanwhile is not undone at release.
class PedalCommands final : public QObject {
  Q_OBJECT

 public:
  PedalCommands(CommandSet& commands, std::function<bool()> playing, RememberedChoices& remembered,
                QObject* parent = nullptr);

  // The pedals of `watcher` fire from now on; the dialog shows its devices.
  void Follow(PedalWatcher* watcher);
  PedalWatcher* Watcher() const { return watcher_; }

  PedalChoice Choice(PedalPlace place) const { return choices_.at(IndexOf(place)); }
  // Kept for the next run too.
  void Choose(PedalPlace place, PedalChoice choice);

  void Press(PedalPlace place);
  void Release(PedalPlace place);

 private:
  CommandSet& commands_;
  std::function<bool()> playing_;
  RememberedChoices& remembered_;
  PedalWatcher* watcher_ = nullptr;
  std::array<PedalChoice, kPedalPlaces> choices_{};
  // Hold to play acted at this pedal's press: its release stops the sound,
  // even under a dialog opened since, so the sound never stays on.
  std::array<bool, kPedalPlaces> holding_{};
};

}  // namespace mirelda
