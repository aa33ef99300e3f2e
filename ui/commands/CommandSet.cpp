#include "ui/commands/CommandSet.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace mirelda {

namespace {

// How long a button looks pressed when its key acts.
constexpr int kKeyPressLookMilliseconds = 120;

void LookPressed(QPushButton* button) {
  button->setDown(true);
  button->repaint();
  QTimer::singleShot(kKeyPressLookMilliseconds, button, [button] { button->setDown(false); });
}

}  // namespace

CommandSet::CommandSet(QWidget* window, ErrorGuard& guard, Perform perform, std::function<void()> afterEach)
    : window_(window), guard_(guard), perform_(std::move(perform)), afterEach_(std::move(afterEach)) {
  for (const Command& command : kCommands) {
    auto* action = new QAction(Name(command.id), window);
    if (command.alsoKey.toCombined() == 0) {
      action->setShortcut(QKeySequence(command.key));
    } else {
      action->setShortcuts({QKeySequence(command.key), QKeySequence(command.alsoKey)});
    }
    // Window-wide, so the key works whichever control has the focus, and
    // not while a modal dialog is active.
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(command.repeats);
    // On the window itself, so that a key needs no menu to work.
    window->addAction(action);
    const CommandId id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
    actions_.at(IndexOf(id)) = action;
  }
}

void CommandSet::CarryKeysTo(QWidget* other) const { other->addActions(window_->actions()); }

QString CommandSet::Name(CommandId id) const {
  const std::string_view name = CommandOf(id).name;
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void CommandSet::Handle(CommandId id, std::function<void()> work) { handlers_.at(IndexOf(id)) = std::move(work); }

void CommandSet::Fire(CommandId id) {
  Run([this, id] {
    if (const std::function<void()>& work = handlers_.at(IndexOf(id))) return work();
    perform_(id);
  });
}

void CommandSet::Trigger(CommandId id) {
  if (QPushButton* button = buttons_.at(IndexOf(id))) LookPressed(button);
  Fire(id);
}

void CommandSet::AttachButton(CommandId id, QPushButton* button) {
  buttons_.at(IndexOf(id)) = button;
  const QKeySequence key = Action(id)->shortcut();
  button->setToolTip(key.isEmpty() ? Name(id)
                                   : QStringLiteral("%1 (%2)").arg(Name(id), key.toString(QKeySequence::NativeText)));
  connect(button, &QPushButton::clicked, this, [this, id] { Fire(id); });
}

}  // namespace mirelda
