/*
 * Hands throwing work to an error guard and checks that each failure ends as one error text, with
 * control back in the caller. The guard reports to a dialogs object that keeps the texts in a
 * list, so a test reads there what a user would have seen. That object can also throw from its
 * box, to show what happens when reporting itself fails.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/Error.h"
#include "ui/ErrorGuard.h"

namespace mirelda {
namespace {

// Keeps the error boxes' texts; can be told to fail while showing one.
class RecordingDialogs final : public Dialogs {
 public:
  std::optional<QString> GetOpenFileName(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> GetSaveFileName(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> AskRecordingStart(QWidget*, const QString&) override { return std::nullopt; }
  SaveAnswer AskSaveBeforeContinue(QWidget*) override { return SaveAnswer::Cancel; }
  void ShowError(QWidget*, const QString& text) override {
    shown.push_back(text);
    // Thrown after the text is kept, so a failed box still counts in the list.
    if (boxFails) throw std::runtime_error("no box");
  }
  void OpenUrl(const QUrl&) override {}
  void ShowNote(QWidget*, const QString&) override {}

  std::vector<QString> shown;
  bool boxFails = false;
};

TEST(ErrorGuard, ShowsWhatEscapesTheWorkAndCarriesOn) {
  RecordingDialogs dialogs;
  ErrorGuard guard(dialogs, nullptr);
  bool ranAfter = false;

  guard.Run([] { throw Error("Cannot open file /tmp/a.txt"); });
  guard.Run([] { throw Error("Stream write error"); });
  guard.Run([] { throw 42; });  // not an exception object: an empty message
  guard.Run([&] { ranAfter = true; });

  // The full stop comes from the guard, and the empty message gets none.
  EXPECT_EQ(dialogs.shown, (std::vector<QString>{"Cannot open file /tmp/a.txt.", "Stream write error.", ""}));
  EXPECT_TRUE(ranAfter);
}

TEST(ErrorGuard, AFailingErrorBoxIsNotReportedAgain) {
  RecordingDialogs dialogs;
  dialogs.boxFails = true;
  ErrorGuard guard(dialogs, nullptr);
  EXPECT_NO_THROW(guard.Run([] { throw Error("No MCI device open"); }));
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace mirelda
