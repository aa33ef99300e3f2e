#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "common/Error.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "ui/ErrorGuard.h"
#include "ui/commands/CommandSet.h"
#include "ui/controls/ErrorBox.h"

namespace mirelda {
namespace {

QString NameOf(const Command& command) {
  return QString::fromUtf8(command.name.data(), static_cast<qsizetype>(command.name.size()));
}

// A text field keeps the desktop's editing keys (Ctrl+C, Ctrl+Z…) for its
// own text, as Qt asks it before any shortcut: those are tried from the
// window itself.
QWidget* KeyTarget(QLineEdit* field, QWidget* window, QKeyCombination key) {
  QKeyEvent override(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers());
  QApplication::sendEvent(field, &override);
  return override.isAccepted() ? window : field;
}

// Every command's work fails with its own name, so that each firing shows
// whether it went through the guard, and the step after it is logged.
class CommandSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(300, 100);
    ASSERT_TRUE(testing::ShowActive(&window_));
    field_->setFocus();
  }

  // What one firing did, in order; clears for the next.
  std::vector<std::string> Take() {
    std::vector<std::string> taken = std::move(log_);
    log_.clear();
    for (const QString& error : dialogs_.errors) taken.push_back("error box: " + error.toStdString());
    dialogs_.errors.clear();
    return taken;
  }

  static std::vector<std::string> RanOnce(const Command& command) {
    return {"perform " + std::string(command.name), "after",
            "error box: " + ErrorBoxText(NameOf(command)).toStdString()};
  }

  testing::QtApp app_;
  testing::FakeDialogs dialogs_;
  QWidget window_;
  QLineEdit* field_ = new QLineEdit(&window_);
  ErrorGuard guard_{dialogs_, &window_};
  std::vector<std::string> log_;
  CommandSet commands_{&window_, guard_,
                       [this](CommandId id) {
                         log_.push_back("perform " + std::string(CommandOf(id).name));
                         throw Error(std::string(CommandOf(id).name));
                       },
                       [this] { log_.push_back("after"); }};
};

// Fired by id, from its action (a menu item), by its key from a text field,
// or by a button: each way runs the work once through the guard, then the
// step that keeps the tick in time, once.
TEST_F(CommandSetTest, EveryWayOfFiringRunsTheWorkThroughTheGuardThenFollowsTheTickOnce) {
  QPushButton button(&window_);
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    commands_.Fire(command.id);
    EXPECT_EQ(Take(), RanOnce(command)) << "by id";

    commands_.Action(command.id)->trigger();
    EXPECT_EQ(Take(), RanOnce(command)) << "from its action";

    const QKeySequence key(command.key);
    if (!key.isEmpty()) {
      QTest::keyClick(KeyTarget(field_, &window_, command.key), command.key.key(), command.key.keyboardModifiers());
      EXPECT_EQ(Take(), RanOnce(command)) << "by its key";
      EXPECT_EQ(field_->text(), "") << "the key typed";
    }

    commands_.AttachButton(command.id, &button);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(Take(), RanOnce(command)) << "by a button";
    const QString expectedTip =
        key.isEmpty() ? NameOf(command)
                      : NameOf(command) + " (" + key.toString(QKeySequence::NativeText) + ")";
    EXPECT_EQ(button.toolTip(), expectedTip);
    button.disconnect();
  }
}

TEST_F(CommandSetTest, WorkThatSucceedsIsFollowedToo) {
  std::vector<std::string> log;
  CommandSet quiet(&window_, guard_, [&](CommandId) { log.push_back("perform"); }, [&] { log.push_back("after"); });
  quiet.Run([&] { log.push_back("other event"); });
  quiet.Fire(CommandId::Skip);
  // A feature that gives a command its work takes it from the window.
  quiet.Handle(CommandId::FindNext, [&] { log.push_back("find next"); });
  quiet.Action(CommandId::FindNext)->trigger();
  EXPECT_EQ(log, (std::vector<std::string>{"other event", "after", "perform", "after", "find next", "after"}));
  EXPECT_TRUE(dialogs_.errors.empty());
}

// A choice is switched before its work runs, as Qt switches a menu item; of
// a group, the one fired is chosen and stays so; showing the state at start
// runs no work; a greyed command runs neither by its key nor when fired.
TEST_F(CommandSetTest, AChoiceIsSwitchedBeforeItsWorkAndAGreyedCommandRunsNot) {
  commands_.SetEnabled(CommandId::Skip, false);
  commands_.Fire(CommandId::Skip);
  QTest::keyClick(field_, Qt::Key_F8);
  EXPECT_TRUE(Take().empty());
  commands_.SetEnabled(CommandId::Skip, true);
  QTest::keyClick(field_, Qt::Key_F8);
  EXPECT_EQ(Take(), RanOnce(CommandOf(CommandId::Skip)));

  // Another set, for a work that reads the choice; its keys are not tried,
  // the window's set having the same.
  std::vector<std::string> log;
  const CommandSet* self = nullptr;
  CommandSet choices(
      &window_, guard_,
      [&](CommandId id) { log.push_back(std::string(CommandOf(id).name) + (self->Checked(id) ? " on" : " off")); },
      [] {});
  self = &choices;
  choices.SetChecked(CommandId::Video, true);
  choices.Fire(CommandId::Waveform);
  choices.Action(CommandId::Waveform)->trigger();
  choices.Fire(CommandId::PlainFormat);
  choices.Fire(CommandId::PlainFormat);
  choices.Fire(CommandId::BracketsFormat);
  EXPECT_EQ(log, (std::vector<std::string>{"Waveform on", "Waveform off", "hh:mm:ss on", "hh:mm:ss on",
                                           "[hh:mm:ss] on"}));
  EXPECT_TRUE(choices.Checked(CommandId::Video));
  EXPECT_FALSE(choices.Checked(CommandId::PlainFormat));


}

// Every command with a menu place is in its menu, once, and a menu's items
// come in the order of their rows.
TEST_F(CommandSetTest, EveryMenuItemIsInTheMenuItsRowNames) {
  QMenuBar bar;
  commands_.BuildMenus(&bar);
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    for (const Menu& menu : kMenus) {
      const auto count = commands_.Menu(menu.id)->actions().count(commands_.Action(command.id));
      EXPECT_EQ(count, command.place.menu == menu.id ? 1 : 0) << menu.title;
    }
  }
  EXPECT_EQ(commands_.Menu(MenuId::Export)->parent(), commands_.Menu(MenuId::File));
}

// A key held down sends one press, then repeated presses until it is let go.
TEST_F(CommandSetTest, AHeldKeyActsOnceUnlessItsCommandRepeats) {
  for (const Command& command : kCommands) {
    if (QKeySequence(command.key).isEmpty()) continue;
    SCOPED_TRACE(command.name);
    const Qt::Key key = command.key.key();
    const Qt::KeyboardModifiers modifiers = command.key.keyboardModifiers();
    QWidget* target = KeyTarget(field_, &window_, command.key);
    QTest::simulateEvent(target, true, key, modifiers, QString(), false);
    for (int repeat = 0; repeat < 3; ++repeat) QTest::simulateEvent(target, true, key, modifiers, QString(), true);
    QTest::simulateEvent(target, false, key, modifiers, QString(), false);
    const auto performed = std::count(log_.begin(), log_.end(), "perform " + std::string(command.name));
    EXPECT_EQ(performed, command.repeats ? 4 : 1);
    Take();
  }
}

// Choices are stored by name (a pedal's, as a key-binding file binds names),
// and menus show the names: a name finds its own command and no other.
TEST_F(CommandSetTest, NamesAndKeysAreUniqueAndANameFindsItsCommand) {
  std::set<int> keys;
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.name);
    EXPECT_EQ(CommandNamed(command.name), command.id);
    EXPECT_EQ(commands_.Action(command.id)->text(), NameOf(command));
    EXPECT_EQ(commands_.Action(command.id)->shortcut(), QKeySequence(command.key));
    for (const QKeyCombination key : {command.key, command.alsoKey}) {
      if (key.toCombined() == 0) continue;
      EXPECT_TRUE(keys.insert(key.toCombined()).second) << "a key fires one command";
    }
  }
  EXPECT_EQ(CommandNamed("Play"), std::nullopt);
  EXPECT_EQ(CommandNamed(""), std::nullopt);
}

}  // namespace
}  // namespace mirelda
