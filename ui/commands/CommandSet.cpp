#include "ui/commands/CommandSet.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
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

QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The table's names and titles, translated where the user reads them; the
// English name stays what a pedal's choice is stored as.
QString Translated(const char* context, std::string_view text) {
  return QCoreApplication::translate(context, std::string(text).c_str());
}

std::size_t IndexOf(MenuId id) { return static_cast<std::size_t>(id); }

}  // namespace

CommandSet::CommandSet(QWidget* window, ErrorGuard& guard, Perform perform, std::function<void()> afterEach)
    : window_(window), guard_(guard), perform_(std::move(perform)), afterEach_(std::move(afterEach)) {
  QActionGroup* oneOf = nullptr;
  MenuPlace oneOfPlace;
  for (const Command& command : kCommands) {
    MakeAction(command);
    if (command.check != Check::OneOf) continue;
    // The rows of one menu group are one choice.
    if (oneOf == nullptr || oneOfPlace.menu != command.place.menu || oneOfPlace.group != command.place.group) {
      oneOf = new QActionGroup(window);
      oneOf->setExclusive(true);
      oneOfPlace = command.place;
    }
    oneOf->addAction(Action(command.id));
  }
}

void CommandSet::MakeAction(const Command& command) {
  auto* action = new QAction(Name(command.id), window_);
  if (command.alsoKey.toCombined() == 0) {
    action->setShortcut(QKeySequence(command.key));
  } else {
    action->setShortcuts({QKeySequence(command.key), QKeySequence(command.alsoKey)});
  }
  // Window-wide, so the key works whichever control has the focus, and
  // not while a modal dialog is active.
  action->setShortcutContext(Qt::WindowShortcut);
  action->setAutoRepeat(command.repeats);
  action->setCheckable(command.check != Check::None);
  // On the window itself, so that a key needs no menu to work.
  window_->addAction(action);
  const CommandId id = command.id;
  connect(action, &QAction::triggered, this, [this, id] { Trigger(id); });
  actions_.at(IndexOf(id)) = action;
}

void CommandSet::BuildMenus(QMenuBar* bar) {
  for (const mirelda::Menu& menu : kMenus) {
    // A submenu is its menu's child, made after it.
    QMenu* made = menu.place.menu == MenuId::None ? bar->addMenu(Translated("Menu", menu.title))
                                                  : new QMenu(Translated("Menu", menu.title), Menu(menu.place.menu));
    made->setObjectName(Qs(menu.objectName));
    made->setAccessibleName(Translated("Menu", menu.title));
    menus_.at(IndexOf(menu.id)) = made;
  }
  for (const mirelda::Menu& menu : kMenus) FillMenu(menu.id);
}

// Group by group, each parted from the one before by a separator: the
// commands in the order of their rows, then the submenus that end the group.
void CommandSet::FillMenu(MenuId id) {
  QMenu* menu = Menu(id);
  int lastGroup = -1;
  const auto startGroup = [&](int group) {
    if (lastGroup != -1 && group != lastGroup) menu->addSeparator();
    lastGroup = group;
  };
  int highest = 0;
  for (const Command& command : kCommands) {
    if (command.place.menu == id) highest = std::max(highest, command.place.group);
  }
  for (const mirelda::Menu& submenu : kMenus) {
    if (submenu.place.menu == id) highest = std::max(highest, submenu.place.group);
  }
  for (int group = 0; group <= highest; ++group) {
    for (const Command& command : kCommands) {
      if (command.place.menu != id || command.place.group != group) continue;
      startGroup(group);
      menu->addAction(Action(command.id));
    }
    for (const mirelda::Menu& submenu : kMenus) {
      if (submenu.place.menu != id || submenu.place.group != group) continue;
      startGroup(group);
      menu->addMenu(Menu(submenu.id));
    }
  }
}

void CommandSet::CarryKeysTo(QWidget* other) const { other->addActions(window_->actions()); }

QString CommandSet::Name(CommandId id) const { return Translated("Command", CommandOf(id).name); }

void CommandSet::Handle(CommandId id, std::function<void()> work) { handlers_.at(IndexOf(id)) = std::move(work); }

bool CommandSet::Checked(CommandId id) const { return Action(id)->isChecked(); }
void CommandSet::SetChecked(CommandId id, bool on) { Action(id)->setChecked(on); }
void CommandSet::SetEnabled(CommandId id, bool enabled) { Action(id)->setEnabled(enabled); }

// As the menu item: Qt switches a choice before it says the item was
// triggered, and triggers no greyed item.
void CommandSet::Fire(CommandId id) { Action(id)->trigger(); }

void CommandSet::RunWork(CommandId id) {
  Run([this, id] {
    if (const std::function<void()>& work = handlers_.at(IndexOf(id))) return work();
    perform_(id);
  });
}

void CommandSet::Trigger(CommandId id) {
  if (QPushButton* button = buttons_.at(IndexOf(id))) LookPressed(button);
  RunWork(id);
}

void CommandSet::AttachButton(CommandId id, QPushButton* button) {
  buttons_.at(IndexOf(id)) = button;
  const QKeySequence key = Action(id)->shortcut();
  button->setToolTip(key.isEmpty() ? Name(id)
                                   : QStringLiteral("%1 (%2)").arg(Name(id), key.toString(QKeySequence::NativeText)));
  connect(button, &QPushButton::clicked, this, [this, id] { RunWork(id); });
}

}  // namespace mirelda
