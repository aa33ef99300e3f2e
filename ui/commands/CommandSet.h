#pragma once

#include <array>
#include <functional>
#include <utility>

#include <QObject>
#include <QString>

#include "ui/ErrorGuard.h"
#include "ui/commands/CommandTable.h"

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace mirelda {

// The command table made into the window's actions, and the one way a
// command runs, whatever fired it: through the error guard, then once the
// step that keeps the tick in time with what the command did.
class CommandSet final : public QObject {
  Q_OBJECT

 public:
  using Perform = std::function<void(CommandId)>;

  // `perform` does the command's work; `afterEach` follows every command
  // and every other event run here, whether or not the work failed.
  CommandSet(QWidget* window, ErrorGuard& guard, Perform perform, std::function<void()> afterEach);

  // The command's action, named and keyed as its row says, for a menu to
  // show. Its key works wherever the focus is in the window.
  QAction* Action(CommandId id) const { return actions_.at(IndexOf(id)); }
  // The command's name in the user's language.
  QString Name(CommandId id) const;

  // The menus of the table, each item where its row places it; a feature
  // finds its menu here to add what is not a command (the dictionaries).
  void BuildMenus(QMenuBar* bar);
  QMenu* Menu(MenuId id) const { return menus_.at(static_cast<std::size_t>(id)); }

  // The feature a command belongs to gives it its work here; a command
  // without it is the window's to perform. A command with a check mark is
  // already switched when its work runs, which reads Checked.
  void Handle(CommandId id, std::function<void()> work);

  bool Checked(CommandId id) const;
  // Shows the choice without running the command's work: the state at
  // start, or one changed elsewhere.
  void SetChecked(CommandId id, bool on);
  // A command that cannot act now is greyed, and nothing fires it.
  void SetEnabled(CommandId id, bool enabled);

  // Fires a command as its menu item would (a pedal, a test): a choice is
  // switched, and a greyed command does nothing.
  void Fire(CommandId id);
  // Every other event from Qt runs its work here too: no exception crosses
  // Qt's frames, and the tick follows what the work did.
  template <class Work>
  void Run(Work&& work) {
    guard_.Run(std::forward<Work>(work));
    afterEach_();
  }

  // Another window beside the main one (not modal) gets the main window's
  // keys: transport, timestamps, snippets, the Edit and File items. Called
  // once the window is made, after the menus are.
  void CarryKeysTo(QWidget* other) const;

  // The button fires the command; its tooltip names the command and its
  // key, and it looks pressed for a moment when the key fires it.
  void AttachButton(CommandId id, QPushButton* button);

 private:
  void MakeAction(const Command& command);
  void FillMenu(MenuId id);
  void Trigger(CommandId id);
  // The command's work, through the guard, then the tick's step.
  void RunWork(CommandId id);

  QWidget* window_;
  ErrorGuard& guard_;
  Perform perform_;
  std::function<void()> afterEach_;
  std::array<QAction*, kCommands.size()> actions_{};
  std::array<QPushButton*, kCommands.size()> buttons_{};
  std::array<std::function<void()>, kCommands.size()> handlers_{};
  std::array<QMenu*, kMenus.size() + 1> menus_{};
};

}  // namespace mirelda
