#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <QKeyCombination>

namespace mirelda {

// What the user can ask of the main window by a button, a key, a menu item
// or a pedal. In the order of the table below.
enum class CommandId {
  OpenSound,
  NewTranscript,
  OpenTranscript,
  SaveTranscript,
  SaveTranscriptAs,
  Exit,
  Slower,
  Faster,
  NormalSpeed,
  InsertTimestamp,
  GoToTimestamp,
  RecordingStart,
  About,
  Backward,
  Back,
  PlayStop,
  Skip,
  Forward,
  Rewind,
  Snippet1,
  Snippet2,
  Snippet3,
  Snippet4,
  Snippet5,
  Snippet6,
  Snippet7,
  Snippet8,
  Snippet9,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Find,
  FindNext,
  FindPrevious,
  Replace,
  EditSnippets,
};

struct Command {
  CommandId id;
  // UTF-8. Shown in menus, tooltips and the pedal dialog; a pedal's choice
  // is stored as this name, as a key-binding file binds names, so a name
  // once released stays.
  std::string_view name;
  // Works wherever the focus is in the window and rests while a modal dialog
  // is open; none when it is empty.
  QKeyCombination key;
  // A held key fires the command again and again; otherwise it acts once,
  // as a pedal held down must.
  bool repeats;
  // A second key for the same command, as the desktop has for some.
  QKeyCombination alsoKey = QKeyCombination::fromCombined(0);
};

inline constexpr QKeyCombination kNoKey = QKeyCombination::fromCombined(0);

// A new command is one row here; the feature it belongs to gives it its
// work (CommandSet::Handle), or else the window performs it.
inline constexpr std::array kCommands{
    Command{CommandId::OpenSound, "Open sound", kNoKey, false},
    // The desktop's own keys for the File items.
    Command{CommandId::NewTranscript, "New", Qt::CTRL | Qt::Key_N, false},
    Command{CommandId::OpenTranscript, "Open", Qt::CTRL | Qt::Key_O, false},
    Command{CommandId::SaveTranscript, "Save", Qt::CTRL | Qt::Key_S, false},
    Command{CommandId::SaveTranscriptAs, "Save as", Qt::CTRL | Qt::SHIFT | Qt::Key_S, false},
    Command{CommandId::Exit, "Exit", Qt::CTRL | Qt::Key_Q, false},
    Command{CommandId::Slower, "Slower", Qt::Key_F3, false},
    Command{CommandId::Faster, "Faster", Qt::Key_F4, false},
    Command{CommandId::NormalSpeed, "Normal speed", kNoKey, false},
    Command{CommandId::InsertTimestamp, "Insert timestamp", Qt::Key_F2, false},
    Command{CommandId::GoToTimestamp, "Go to timestamp", Qt::SHIFT | Qt::Key_F2, false},
    Command{CommandId::RecordingStart, "Time of recording start\u2026", kNoKey, false},
    Command{CommandId::About, "About", kNoKey, false},
    // The transport buttons, left to right, on F5 to F10; a foot pedal that
    // sends key presses uses these keys.
    Command{CommandId::Backward, "Backward", Qt::Key_F5, false},
    Command{CommandId::Back, "Back", Qt::Key_F6, false},
    Command{CommandId::PlayStop, "Play/Stop", Qt::Key_F7, false},
    Command{CommandId::Skip, "Skip", Qt::Key_F8, false},
    Command{CommandId::Forward, "Forward", Qt::Key_F9, false},
    Command{CommandId::Rewind, "Rewind", Qt::Key_F10, false},
    // The user's snippets (speaker names above all), typed at the cursor.
    Command{CommandId::Snippet1, "Snippet 1", Qt::CTRL | Qt::Key_1, false},
    Command{CommandId::Snippet2, "Snippet 2", Qt::CTRL | Qt::Key_2, false},
    Command{CommandId::Snippet3, "Snippet 3", Qt::CTRL | Qt::Key_3, false},
    Command{CommandId::Snippet4, "Snippet 4", Qt::CTRL | Qt::Key_4, false},
    Command{CommandId::Snippet5, "Snippet 5", Qt::CTRL | Qt::Key_5, false},
    Command{CommandId::Snippet6, "Snippet 6", Qt::CTRL | Qt::Key_6, false},
    Command{CommandId::Snippet7, "Snippet 7", Qt::CTRL | Qt::Key_7, false},
    Command{CommandId::Snippet8, "Snippet 8", Qt::CTRL | Qt::Key_8, false},
    Command{CommandId::Snippet9, "Snippet 9", Qt::CTRL | Qt::Key_9, false},
    // The Edit menu's items; they act on the transcript, or on the cycle
    // field that has the focus where that makes sense.
    Command{CommandId::Undo, "Undo", Qt::CTRL | Qt::Key_Z, true},
    Command{CommandId::Redo, "Redo", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, true, Qt::CTRL | Qt::Key_Y},
    Command{CommandId::Cut, "Cut", Qt::CTRL | Qt::Key_X, true},
    Command{CommandId::Copy, "Copy", Qt::CTRL | Qt::Key_C, true},
    Command{CommandId::Paste, "Paste", Qt::CTRL | Qt::Key_V, true},
    Command{CommandId::SelectAll, "Select all", Qt::CTRL | Qt::Key_A, true},
    Command{CommandId::Find, "Find\u2026", Qt::CTRL | Qt::Key_F, true},
    Command{CommandId::FindNext, "Find next", Qt::CTRL | Qt::Key_G, true},
    Command{CommandId::FindPrevious, "Find previous", Qt::CTRL | Qt::SHIFT | Qt::Key_G, true},
    Command{CommandId::Replace, "Replace\u2026", Qt::CTRL | Qt::Key_H, true},
    Command{CommandId::EditSnippets, "Snippets\u2026", kNoKey, true},
};

constexpr std::size_t IndexOf(CommandId id) { return static_cast<std::size_t>(id); }

// The rows stand in the order of their ids, so an id finds its row at once.
constexpr bool RowsInIdOrder() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (IndexOf(kCommands[i].id) != i) return false;
  }
  return true;
}
static_assert(RowsInIdOrder(), "every id has its row, in the order of the ids");

constexpr const Command& CommandOf(CommandId id) { return kCommands.at(IndexOf(id)); }

// The command a stored choice names; none for a name no command has.
std::optional<CommandId> CommandNamed(std::string_view name);

}  // namespace mirelda
