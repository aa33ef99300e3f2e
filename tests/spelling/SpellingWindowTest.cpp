/*
 * Drives the main window with keys, menus and input-method events and reads back which words it
 * underlines. NewRun replaces the window while the settings and Enchant's folder stay, so what
 * survives it was remembered. Loading has two stages the tests wait for: Ready, once the names of
 * the dictionaries are known, and Checking, once the words of the chosen one are read. The first
 * text or the first opening of the Spelling menu sets off the search for the names.
 */
#include <stdlib.h>

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QInputMethodEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "session/RememberedChoices.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/spelling/Spelling.h"

namespace mirelda {
namespace {

// Each window stands for one run of the program. The settings and
// Enchant's folder (a dictionary of a few words, and the personal word
// list) are the test's own and last between runs.
class SpellingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(enchant_.isValid());
    // The subfolder has to exist before Write, which only opens files. The folder, the variable
    // and the remembered language must all be in place before NewRun builds the window that uses
    // them.
    QDir(enchant_.path()).mkpath(QStringLiteral("hunspell"));
    Write(QStringLiteral("hunspell/xx_XX.aff"), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
    Write(QStringLiteral("hunspell/xx_XX.dic"), "6\nhello\nworld\nthe\nspeaker\nsaid\nword\n");
    setenv("ENCHANT_CONFIG_DIR", enchant_.path().toLocal8Bit().constData(), 1);
    RememberedChoices().RememberSpellingLanguage(QStringLiteral("xx_XX"));
    NewRun();
  }
  void TearDown() override {
    form_.reset();
    unsetenv("ENCHANT_CONFIG_DIR");
  }

  void Write(const QString& name, const char* text) {
    QFile file(enchant_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  void NewRun() {
    // Destroys the old window before the next is built; assigning alone would let the two overlap.
    form_.reset();
    form_ = std::make_unique<TForm1>(kit_.Parts(player_));
    form_->Timer1->stop();
    ASSERT_TRUE(testing::ShowActive(form_.get()));
    form_->Memo1->setFocus();
    // The dictionaries are looked for, and the words of one read, once the
    // transcript has had text.
    Text().setPlainText(QStringLiteral("x"));
    Text().clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Speller->Ready(); }));
    ASSERT_EQ(form_->Speller->Language(), QStringLiteral("xx_XX"));
    // With checking off the words are not read, so waiting for Checking would run into the
    // timeout.
    if (RememberedChoices().SpellingOn()) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Speller->Checking(); }));
    }
  }

  Memo& Text() { return *form_->Memo1; }

  // The words shown with the red wave, in order.
  QStringList Underlined() {
    QStringList words;
    // The wave lives in each block's layout, not in the document's own formats, so it is looked
    // for there. Ranges count from the start of their block.
    for (QTextBlock block = Text().document()->begin(); block.isValid(); block = block.next()) {
      for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline) {
          words << block.text().mid(range.start, range.length);
        }
      }
    }
    return words;
  }

  // Right-clicks the middle of `word` and returns the menu that opens.
  QMenu* ContextMenuOn(const QString& word) {
    QTextCursor cursor(Text().document());
    // Takes the first occurrence and aims at its middle, clear of the neighbouring words: sayd in
    // "the speaker sayd hello" starts at 12, so the cursor goes to 14.
    cursor.setPosition(static_cast<int>(Text().Text().indexOf(word) + word.size() / 2));
    const QPoint at = Text().cursorRect(cursor).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Text().viewport()->mapToGlobal(at));
    // sendEvent returns once the event is handled, so the menu must be up by then; the result is
    // null if none is.
    QApplication::sendEvent(Text().viewport(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }

  static QStringList Captions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions())
      captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
  }

  static void Choose(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
      if (action->text() == caption) {
        // Unlike a click, trigger leaves the menu open, so it is closed here; an open popup would
        // be in the way of the next one.
        action->trigger();
        menu->close();
        return;
      }
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
    menu->close();
  }

  // Members are destroyed in reverse order: the application has to outlive all widgets, so it
  // comes first, and the window, which is built from the kit and the player, comes last.
  testing::QtApp app_;
  testing::SettingsSandbox settings_;
  QTemporaryDir enchant_;
  testing::FakeAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  std::unique_ptr<TForm1> form_;
};

TEST_F(SpellingWindowTest, AMisspeltWordIsUnderlinedOnceTheCursorLeavesItAndTheTextStaysAsTyped) {
  QSignalSpy changes(&Text(), &Memo::Change);
  QTest::keyClicks(&Text(), QStringLiteral("hello wrold"));
  EXPECT_EQ(Underlined(), QStringList());  // still being typed
  QTest::keyClick(&Text(), Qt::Key_Space);
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("wrold")});

  // Leaving a word by moving the cursor counts as well; going back into it
  // to correct it takes the wave away while it is typed.
  QTest::keyClicks(&Text(), QStringLiteral("teh"));
  // Home moves the cursor off teh without typing a separator.
  QTest::keyClick(&Text(), Qt::Key_Home);
  EXPECT_EQ(Underlined(), (QStringList{QStringLiteral("wrold"), QStringLiteral("teh")}));
  // At the end the cursor touches teh again; two Backspaces leave t, and he makes it the, which is
  // in the dictionary.
  QTest::keyClick(&Text(), Qt::Key_End);
  QTest::keyClick(&Text(), Qt::Key_Backspace);
  QTest::keyClick(&Text(), Qt::Key_Backspace);
  QTest::keyClicks(&Text(), QStringLiteral("he"));
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("wrold")});
  QTest::keyClick(&Text(), Qt::Key_Return);
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("wrold")});

  // The underline is no change of the text.
  EXPECT_EQ(Text().Text(), QStringLiteral("hello wrold the\n"));
  // One signal per keystroke that edits: hello wrold and a space are 12, teh 3, the Backspaces 2,
  // he 2 and Return 1. Home, End and the underlining add none.
  EXPECT_EQ(changes.count(), 12 + 3 + 2 + 2 + 1);

  // Words an input method commits, after its preview.
  QInputMethodEvent preview(QStringLiteral("wor"), {});
  // The preview is not yet part of the text; the commit takes its place, and its closing space
  // moves the cursor off the last word.
  QApplication::sendEvent(&Text(), &preview);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("wordd said "));
  QApplication::sendEvent(&Text(), &commit);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Underlined().size() == 2; }, 1000));
  EXPECT_EQ(Underlined(), (QStringList{QStringLiteral("wrold"), QStringLiteral("wordd")}));
}

TEST_F(SpellingWindowTest, TheContextMenuOffersSuggestionsThatReplaceTheWordInOneUndoStep) {
  QTest::keyClicks(&Text(), QStringLiteral("the speaker sayd hello "));
  QMenu* menu = ContextMenuOn(QStringLiteral("sayd"));
  ASSERT_NE(menu, nullptr);
  const QStringList captions = Captions(*menu);
  const qsizetype firstSeparator = captions.indexOf(QStringLiteral("-"));
  // The index of the first separator is the number of suggestions: at least one, at most seven.
  ASSERT_GE(firstSeparator, 1);
  EXPECT_LE(firstSeparator, 7);
  EXPECT_EQ(captions.front(), QStringLiteral("said"));
  EXPECT_EQ(captions.mid(firstSeparator, 4), (QStringList{QStringLiteral("-"), QStringLiteral("Add to dictionary"),
                                                          QStringLiteral("Ignore"), QStringLiteral("-")}));
  // Qt's own items follow.
  EXPECT_TRUE(captions.mid(firstSeparator + 4).join(u'|').contains(QStringLiteral("&Copy")));

  Choose(menu, QStringLiteral("said"));
  EXPECT_EQ(Text().Text(), QStringLiteral("the speaker said hello "));
  EXPECT_EQ(Underlined(), QStringList());
  // One undo must bring back sayd whole, so removing the old word and inserting the new one have
  // to be a single step.
  Text().undo();
  EXPECT_EQ(Text().Text(), QStringLiteral("the speaker sayd hello "));

  // A word spelt right has no spelling items.
  menu = ContextMenuOn(QStringLiteral("hello"));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(Captions(*menu).contains(QStringLiteral("Add to dictionary")));
  menu->close();
}

TEST_F(SpellingWindowTest, AnAddedWordIsRightAtOnceAndInTheNextRunAndAnIgnoredOneOnlyInThisRun) {
  QTest::keyClicks(&Text(), QStringLiteral("Mirelda zorp Mirelda zorp "));
  // Both words occur twice, and each choice is made on the first occurrence, so the second one
  // shows that the rest of the text is checked again.
  ASSERT_EQ(Underlined().size(), 4);
  Choose(ContextMenuOn(QStringLiteral("Mirelda")), QStringLiteral("Add to dictionary"));
  EXPECT_EQ(Underlined(), (QStringList{QStringLiteral("zorp"), QStringLiteral("zorp")}));
  Choose(ContextMenuOn(QStringLiteral("zorp")), QStringLiteral("Ignore"));
  EXPECT_EQ(Underlined(), QStringList());

  NewRun();
  QTest::keyClicks(&Text(), QStringLiteral("Mirelda zorp "));
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("zorp")});
}

// The names the snippets type are labels, not words: they are not
// underlined, and a label the user types anew counts at once.
TEST_F(SpellingWindowTest, TheSnippetsSpeakerLabelsAreNotChecked) {
  RememberedChoices().RememberSnippets({QStringLiteral("{time} Intervewer: "), QStringLiteral("Gudrun: ")});
  NewRun();
  // Ctrl+1 types the first snippet. What {time} turns into is not compared; only the text after it
  // is.
  QTest::keyClick(&Text(), Qt::Key_1, Qt::ControlModifier);
  QTest::keyClicks(&Text(), QStringLiteral("hello wrold"));
  QTest::keyClick(&Text(), Qt::Key_Return);
  // Gudrun with its colon is passed over as a label; Mabbel is no label and is underlined like any
  // unknown word.
  QTest::keyClicks(&Text(), QStringLiteral("Gudrun: hello Mabbel "));
  EXPECT_EQ(Underlined(), QStringList({QStringLiteral("wrold"), QStringLiteral("Mabbel")}));
  EXPECT_TRUE(Text().Text().contains(QStringLiteral("Intervewer: hello wrold"))) << Text().Text().toStdString();
}

// Nothing of spelling is read at start-up: the names of the dictionaries
// are looked for when the Spelling menu first opens.
TEST_F(SpellingWindowTest, TheDictionariesAreLookedForWhenTheSpellingMenuFirstOpens) {
  // Not NewRun, because that puts text in and so starts the search that must not have begun yet
  // here.
  form_.reset();
  form_ = std::make_unique<TForm1>(kit_.Parts(player_));
  form_->Timer1->stop();
  ASSERT_TRUE(testing::ShowActive(form_.get()));
  // Runs the event loop for a while, so that a search merely put off until after start-up would
  // show itself.
  QTest::qWait(100);
  EXPECT_FALSE(form_->Speller->Ready());
  EXPECT_FALSE(Captions(*form_->SpellingMenu).contains(QStringLiteral("English (United States)")));

  form_->SpellingMenu->popup(form_->mapToGlobal(QPoint(20, 20)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Speller->Ready(); }));
  EXPECT_TRUE(Captions(*form_->SpellingMenu).contains(QStringLiteral("English (United States)")));
  form_->SpellingMenu->close();
  EXPECT_FALSE(form_->Speller->Checking()) << "no text yet: no words read";
}

TEST_F(SpellingWindowTest, TheSpellingMenuTurnsCheckingOffAndChoosesTheLanguageAndBothAreRemembered) {
  ASSERT_NE(form_->SpellingMenu, nullptr);
  const QStringList captions = Captions(*form_->SpellingMenu);
  ASSERT_GE(captions.size(), 3);
  EXPECT_EQ(captions[0], QStringLiteral("Check spelling as you type"));
  EXPECT_TRUE(captions.contains(QStringLiteral("English (United States)")));
  QAction* check = form_->SpellingMenu->actions().front();
  EXPECT_TRUE(check->isChecked());
  for (QAction* action : form_->SpellingMenu->actions()) {
    if (action->isCheckable() && action != check) {
      EXPECT_EQ(action->isChecked(), action->text() == "xx_XX");
    }
  }

  QTest::keyClicks(&Text(), QStringLiteral("wrold "));
  ASSERT_EQ(Underlined(), QStringList{QStringLiteral("wrold")});
  check->trigger();
  EXPECT_EQ(Underlined(), QStringList());
  NewRun();
  EXPECT_FALSE(form_->SpellingMenu->actions().front()->isChecked());
  QTest::keyClicks(&Text(), QStringLiteral("wrold "));
  EXPECT_EQ(Underlined(), QStringList());
  // With checking off the dictionary was not read; it is read now.
  QSignalSpy loaded(form_->Speller, &Spelling::Loaded);
  form_->SpellingMenu->actions().front()->trigger();
  ASSERT_TRUE(loaded.wait());
  // The text typed while checking was off is checked once the words are in.
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("wrold")});

  for (QAction* action : form_->SpellingMenu->actions()) {
    if (action->text() == QStringLiteral("English (United States)")) action->trigger();
  }
  // Waits for a second Loaded, since another language means reading another dictionary; wrold is
  // wrong there too.
  ASSERT_TRUE(loaded.wait());
  EXPECT_EQ(form_->Speller->Language(), QStringLiteral("en_US"));
  EXPECT_EQ(Underlined(), QStringList{QStringLiteral("wrold")});
  EXPECT_EQ(RememberedChoices().SpellingLanguage(), QStringLiteral("en_US"));
}

TEST(SpellingLanguageName, IsTheLanguageInItselfWithTheCountry) {
  // The French name is cut after \xA7 because a hex escape takes in every hex digit that follows,
  // and the a of ais is one. A tag without a known language comes back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"en_US", "English (United States)"},
      {"en_GB", "English (United Kingdom)"},
      {"de_DE", "Deutsch (Deutschland)"},
      {"fr_FR",
       "Fran\xC3\xA7"
       "ais (France)"},
      {"de", "Deutsch"},
      {"xx_XX", "xx_XX"},
  };
  for (const auto& [tag, name] : cases)
    EXPECT_EQ(Spelling::LanguageName(QString::fromLatin1(tag)), QString::fromUtf8(name));
}

}  // namespace
}  // namespace mirelda
