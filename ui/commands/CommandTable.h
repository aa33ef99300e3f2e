#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <QKeyCombination>
#include <QtGlobal>

namespace mirelda {

// What the user can ask of the main window by a button, a key, a menu item
// or a pedal. In the order of the table below.
enum class CommandId {
  OpenSound,
  NewTranscript,
  OpenTranscript,
  SaveTranscript,
  SaveTranscriptAs,
  ExportSubRip,
  ExportWebVtt,
  ExportOpenDocument,
  ExportWord,
  Exit,
  Slower,
  Faster,
  NormalSpeed,
  FragmentsAtPauses,
  FootPedal,
  SoundChoices,
  InsertTimestamp,
  GoToTimestamp,
  BracketsFormat,
  ParenthesesFormat,
  BracketsTenthsFormat,
  HashesTenthsFormat,
  PlainFormat,
  RecordingStart,
  Waveform,
  Video,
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
  CheckSpelling,
};

// The menus of the main window, in the order the menu bar shows them; a
// submenu follows its parent.
enum class MenuId { None, File, Export, Edit, Spelling, Playback, Timestamps, View, Help };

// Where a command's item stands: in which menu, and in which of its groups
// (groups are parted by separators, and show in the order of their numbers).
struct MenuPlace {
  MenuId menu = MenuId::None;
  int group = 0;
};

inline constexpr MenuPlace kNoMenu{};

// A command that is a choice shows a check mark: one that is on or off, or
// one of a group of which exactly one is chosen (the rows of one menu group).
enum class Check { None, OnOff, OneOf };

struct Command {
  CommandId id;
  // UTF-8, in English. Shown, translated, in menus, tooltips and the pedal
  // dialog (each name is marked with QT_TRANSLATE_NOOP for lupdate); a
  // pedal's choice is stored as this English name, as a key-binding file
  // binds names, so a name once released stays.
  std::string_view name;
  MenuPlace place;
  // Works wherever the focus is in the window and rests while a modal dialog
  // is open; none when it is empty.
  QKeyCombination key = QKeyCombination::fromCombined(0);
  // A held key fires the command again and again; otherwise it acts once,
  // as a pedal held down must.
  bool repeats = false;
  // A second key for the same command, as the desktop has for some.
  QKeyCombination alsoKey = QKeyCombination::fromCombined(0);
  Check check = Check::None;
};

inline constexpr QKeyCombination kNoKey = QKeyCombination::fromCombined(0);

struct Menu {
  MenuId id;
  // In English, marked for lupdate and translated where the menu is made.
  std::string_view title;
  // A submenu's menu and the group it ends; none for a menu of the bar.
  MenuPlace place;
  // The name tests and the accessibility tree find it by.
  std::string_view objectName;
};

inline constexpr std::array kMenus{
    Menu{MenuId::File, QT_TRANSLATE_NOOP("Menu", "File"), kNoMenu, "FileMenu"},
    Menu{MenuId::Export, QT_TRANSLATE_NOOP("Menu", "Export"), {MenuId::File, 1}, "ExportMenu"},
    Menu{MenuId::Edit, QT_TRANSLATE_NOOP("Menu", "Edit"), kNoMenu, "EditMenu"},
    Menu{MenuId::Spelling, QT_TRANSLATE_NOOP("Menu", "Spelling"), {MenuId::Edit, 3}, "SpellingMenu"},
    Menu{MenuId::Playback, QT_TRANSLATE_NOOP("Menu", "Playback"), kNoMenu, "PlaybackMenu"},
    Menu{MenuId::Timestamps, QT_TRANSLATE_NOOP("Menu", "Timestamps"), kNoMenu, "TimestampsMenu"},
    Menu{MenuId::View, QT_TRANSLATE_NOOP("Menu", "View"), kNoMenu, "ViewMenu"},
    Menu{MenuId::Help, QT_TRANSLATE_NOOP("Menu", "Help"), kNoMenu, "HelpMenu"},
};

// A new command is one row here; the feature it belongs to gives it its
// work (CommandSet::Handle), or else the window performs it. A menu shows
// its items in the order of the rows.
inline constexpr std::array kCommands{
    Command{CommandId::OpenSound, QT_TRANSLATE_NOOP("Command", "Open sound"), {MenuId::File, 0}},
    // The desktop's own keys for the File items.
    Command{CommandId::NewTranscript, QT_TRANSLATE_NOOP("Command", "New"), {MenuId::File, 1}, Qt::CTRL | Qt::Key_N},
    Command{CommandId::OpenTranscript, QT_TRANSLATE_NOOP("Command", "Open"), {MenuId::File, 1}, Qt::CTRL | Qt::Key_O},
    Command{CommandId::SaveTranscript, QT_TRANSLATE_NOOP("Command", "Save"), {MenuId::File, 1}, Qt::CTRL | Qt::Key_S},
    Command{CommandId::SaveTranscriptAs, QT_TRANSLATE_NOOP("Command", "Save as"),
            {MenuId::File, 1}, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    Command{CommandId::ExportSubRip, QT_TRANSLATE_NOOP("Command", "SubRip subtitles (.srt)\u2026"),
            {MenuId::Export, 0}},
    Command{CommandId::ExportWebVtt, QT_TRANSLATE_NOOP("Command", "WebVTT subtitles (.vtt)\u2026"),
            {MenuId::Export, 0}},
    Command{CommandId::ExportOpenDocument, QT_TRANSLATE_NOOP("Command", "OpenDocument text (.odt)\u2026"),
            {MenuId::Export, 0}},
    Command{CommandId::ExportWord, QT_TRANSLATE_NOOP("Command", "Word document (.docx)\u2026"), {MenuId::Export, 0}},
    Command{CommandId::Exit, QT_TRANSLATE_NOOP("Command", "Exit"), {MenuId::File, 2}, Qt::CTRL | Qt::Key_Q},
    Command{CommandId::Slower, QT_TRANSLATE_NOOP("Command", "Slower"), {MenuId::Playback, 0}, Qt::Key_F3},
    Command{CommandId::Faster, QT_TRANSLATE_NOOP("Command", "Faster"), {MenuId::Playback, 0}, Qt::Key_F4},
    Command{CommandId::NormalSpeed, QT_TRANSLATE_NOOP("Command", "Normal speed"), {MenuId::Playback, 0}},
    Command{CommandId::FragmentsAtPauses, QT_TRANSLATE_NOOP("Command", "Start fragments at pauses in speech"),
            {MenuId::Playback, 1}, kNoKey, false, kNoKey, Check::OnOff},
    Command{CommandId::FootPedal, QT_TRANSLATE_NOOP("Command", "Foot pedal\u2026"), {MenuId::Playback, 2}},
    Command{CommandId::SoundChoices, QT_TRANSLATE_NOOP("Command", "Sound\u2026"), {MenuId::Playback, 2}},
    Command{CommandId::InsertTimestamp, QT_TRANSLATE_NOOP("Command", "Insert timestamp"),
            {MenuId::Timestamps, 0}, Qt::Key_F2},
    Command{CommandId::GoToTimestamp, QT_TRANSLATE_NOOP("Command", "Go to timestamp"),
            {MenuId::Timestamps, 0}, Qt::SHIFT | Qt::Key_F2},
    // The formats a timestamp is typed in, named by their patterns.
    Command{CommandId::BracketsFormat, "[hh:mm:ss]", {MenuId::Timestamps, 1}, kNoKey, false, kNoKey, Check::OneOf},
    Command{CommandId::ParenthesesFormat, "(hh:mm:ss)", {MenuId::Timestamps, 1}, kNoKey, false, kNoKey, Check::OneOf},
    Command{CommandId::BracketsTenthsFormat, "[hh:mm:ss.d]", {MenuId::Timestamps, 1}, kNoKey, false, kNoKey,
            Check::OneOf},
    Command{CommandId::HashesTenthsFormat, "#hh:mm:ss-d#", {MenuId::Timestamps, 1}, kNoKey, false, kNoKey,
            Check::OneOf},
    Command{CommandId::PlainFormat, "hh:mm:ss", {MenuId::Timestamps, 1}, kNoKey, false, kNoKey, Check::OneOf},
    Command{CommandId::RecordingStart, QT_TRANSLATE_NOOP("Command", "Time of recording start\u2026"),
            {MenuId::Timestamps, 2}},
    Command{CommandId::Waveform, QT_TRANSLATE_NOOP("Command", "Waveform"),
            {MenuId::View, 0}, kNoKey, false, kNoKey, Check::OnOff},
    Command{CommandId::Video, QT_TRANSLATE_NOOP("Command", "Video"),
            {MenuId::View, 0}, kNoKey, false, kNoKey, Check::OnOff},
    Command{CommandId::About, QT_TRANSLATE_NOOP("Command", "About"), {MenuId::Help, 0}},
    // The transport buttons, left to right, on F5 to F10; a foot pedal that
    // sends key presses uses these keys.
    Command{CommandId::Backward, QT_TRANSLATE_NOOP("Command", "Backward"), kNoMenu, Qt::Key_F5},
    Command{CommandId::Back, QT_TRANSLATE_NOOP("Command", "Back"), kNoMenu, Qt::Key_F6},
    Command{CommandId::PlayStop, QT_TRANSLATE_NOOP("Command", "Play/Stop"), kNoMenu, Qt::Key_F7},
    Command{CommandId::Skip, QT_TRANSLATE_NOOP("Command", "Skip"), kNoMenu, Qt::Key_F8},
    Command{CommandId::Forward, QT_TRANSLATE_NOOP("Command", "Forward"), kNoMenu, Qt::Key_F9},
    Command{CommandId::Rewind, QT_TRANSLATE_NOOP("Command", "Rewind"), kNoMenu, Qt::Key_F10},
    // The user's snippets (speaker names above all), typed at the cursor.
    Command{CommandId::Snippet1, QT_TRANSLATE_NOOP("Command", "Snippet 1"), kNoMenu, Qt::CTRL | Qt::Key_1},
    Command{CommandId::Snippet2, QT_TRANSLATE_NOOP("Command", "Snippet 2"), kNoMenu, Qt::CTRL | Qt::Key_2},
    Command{CommandId::Snippet3, QT_TRANSLATE_NOOP("Command", "Snippet 3"), kNoMenu, Qt::CTRL | Qt::Key_3},
    Command{CommandId::Snippet4, QT_TRANSLATE_NOOP("Command", "Snippet 4"), kNoMenu, Qt::CTRL | Qt::Key_4},
    Command{CommandId::Snippet5, QT_TRANSLATE_NOOP("Command", "Snippet 5"), kNoMenu, Qt::CTRL | Qt::Key_5},
    Command{CommandId::Snippet6, QT_TRANSLATE_NOOP("Command", "Snippet 6"), kNoMenu, Qt::CTRL | Qt::Key_6},
    Command{CommandId::Snippet7, QT_TRANSLATE_NOOP("Command", "Snippet 7"), kNoMenu, Qt::CTRL | Qt::Key_7},
    Command{CommandId::Snippet8, QT_TRANSLATE_NOOP("Command", "Snippet 8"), kNoMenu, Qt::CTRL | Qt::Key_8},
    Command{CommandId::Snippet9, QT_TRANSLATE_NOOP("Command", "Snippet 9"), kNoMenu, Qt::CTRL | Qt::Key_9},
    // The Edit menu's items; they act on the transcript, or on the cycle
    // field that has the focus where that makes sense.
    Command{CommandId::Undo, QT_TRANSLATE_NOOP("Command", "Undo"), {MenuId::Edit, 0}, Qt::CTRL | Qt::Key_Z, true},
    Command{CommandId::Redo, QT_TRANSLATE_NOOP("Command", "Redo"),
            {MenuId::Edit, 0}, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, true, Qt::CTRL | Qt::Key_Y},
    Command{CommandId::Cut, QT_TRANSLATE_NOOP("Command", "Cut"), {MenuId::Edit, 0}, Qt::CTRL | Qt::Key_X, true},
    Command{CommandId::Copy, QT_TRANSLATE_NOOP("Command", "Copy"), {MenuId::Edit, 0}, Qt::CTRL | Qt::Key_C, true},
    Command{CommandId::Paste, QT_TRANSLATE_NOOP("Command", "Paste"), {MenuId::Edit, 0}, Qt::CTRL | Qt::Key_V, true},
    Command{CommandId::SelectAll, QT_TRANSLATE_NOOP("Command", "Select all"),
            {MenuId::Edit, 0}, Qt::CTRL | Qt::Key_A, true},
    Command{CommandId::Find, QT_TRANSLATE_NOOP("Command", "Find\u2026"), {MenuId::Edit, 1}, Qt::CTRL | Qt::Key_F, true},
    Command{CommandId::FindNext, QT_TRANSLATE_NOOP("Command", "Find next"),
            {MenuId::Edit, 1}, Qt::CTRL | Qt::Key_G, true},
    Command{CommandId::FindPrevious, QT_TRANSLATE_NOOP("Command", "Find previous"),
            {MenuId::Edit, 1}, Qt::CTRL | Qt::SHIFT | Qt::Key_G, true},
    Command{CommandId::Replace, QT_TRANSLATE_NOOP("Command", "Replace\u2026"),
            {MenuId::Edit, 1}, Qt::CTRL | Qt::Key_H, true},
    Command{CommandId::EditSnippets, QT_TRANSLATE_NOOP("Command", "Snippets\u2026"), {MenuId::Edit, 2}, kNoKey, true},
    // The installed dictionaries follow it in its menu, as the spelling
    // finds them once the window is up.
    Command{CommandId::CheckSpelling, QT_TRANSLATE_NOOP("Command", "Check spelling as you type"),
            {MenuId::Spelling, 0}, kNoKey, false, kNoKey, Check::OnOff},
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

constexpr const Menu& MenuOf(MenuId id) {
  for (const Menu& menu : kMenus) {
    if (menu.id == id) return menu;
  }
  return kMenus.front();
}

// The command a stored choice names; none for a name no command has.
std::optional<CommandId> CommandNamed(std::string_view name);

}  // namespace mirelda
