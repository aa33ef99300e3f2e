/*
 * Turns pedal presses and releases into commands. The constructor fills a table of one choice per
 * place from the remembered names, Choose changes the table and the remembered name together, and
 * Press looks the choice up at the moment the pedal goes down. Only Hold to play needs the
 * release, and a flag per place links the two.
 */
#include "ui/pedals/PedalCommands.h"

#include <utility>

#include <QApplication>

#include "pedals/PedalWatcher.h"

namespace mirelda {

namespace {

QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A modal dialog keeps the keys to itself; the pedals rest with them.
bool DialogOpen() { return QApplication::activeModalWidget() != nullptr; }

}  // namespace

PedalCommands::PedalCommands(CommandSet& commands, std::function<bool()> playing, RememberedChoices& remembered,
                             QObject* parent)
    : QObject(parent), commands_(commands), playing_(std::move(playing)), remembered_(remembered) {
  for (std::size_t i = 0; i < kPedalPlaces; ++i) {
    const auto place = static_cast<PedalPlace>(i);
    const QString stored = remembered_.PedalChoiceName(static_cast<int>(i));
    // A stored name that matches no offered choice gives the place its default; nothing is written
    // back until Choose.
    choices_.at(i) = PedalChoiceNamed(stored.toStdString()).value_or(DefaultPedalChoice(place));
  }
}

void PedalCommands::Follow(PedalWatcher* watcher) {
  watcher_ = watcher;
  connect(watcher, &PedalWatcher::Pressed, this, &PedalCommands::Press);
  connect(watcher, &PedalWatcher::Released, this, &PedalCommands::Release);
}

void PedalCommands::Choose(PedalPlace place, PedalChoice choice) {
  choices_.at(IndexOf(place)) = choice;
  remembered_.RememberPedalChoice(static_cast<int>(IndexOf(place)), Qs(PedalChoiceName(choice)));
}

void PedalCommands::Press(PedalPlace place) {
  if (DialogOpen()) return;
  const PedalChoice choice = Choice(place);
  switch (choice.kind) {
    case PedalChoice::Kind::Command: return commands_.Fire(choice.command);
    case PedalChoice::Kind::HoldToPlay:
      // Set even when the sound already plays, so that the release still stops it.
      holding_.at(IndexOf(place)) = true;
      if (!playing_()) commands_.Fire(CommandId::PlayStop);
      return;
    case PedalChoice::Kind::Nothing: return;
  }
}

void PedalCommands::Release(PedalPlace place) {
  // Reads and clears the flag in one step. It goes by the flag, not by the current choice, so a
  // pedal given another choice while held still ends its own playing.
  if (!std::exchange(holding_.at(IndexOf(place)), false)) return;
  if (playing_()) commands_.Fire(CommandId::PlayStop);
}

}  // namespace mirelda
