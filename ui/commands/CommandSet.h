#pragma once

#include <array>
#include <functional>
#include <utility>

#include <QObject>
#include <QString>

#include "ui/ErrorGuard.h"
#include "ui/commands/CommandTable.h"

class QAction;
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
  QString Name(CommandId id) const;

  // The feature a command belongs to gives it its work here; a command
  // without it is the window's to perform.
  void Handle(CommandId id, std::function<void()> work);

  // Buttons, keys, menu items and pedals fire commands here.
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
  void Trigger(CommandId id);

  QWidget* window_;
  ErrorGuard& guard_;
  Perform perform_;
  std::function<void()> afterEach_;
  std::array<QAction*, kCommands.size()> actions_{};
  std::array<QPushButton*, kCommands.size()> buttons_{};
  std::array<std::function<void()>, kCommands.size()> handlers_{};
};

}  // namespace mirelda
