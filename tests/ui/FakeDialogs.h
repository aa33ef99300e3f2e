/*
 * Answers an application's modal questions from queues a test fills beforehand, so no box opens
 * and no one has to click. Each question takes the front answer of its own queue, and what the
 * window passed in is kept in order for the test to check afterwards. Questions, errors and notes
 * return at once, except that an error can first run a test's callback.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QUrl>

#include "ui/Dialogs.h"

namespace mirelda::testing {

// Scripted answers for every modal question; records what was asked.
class FakeDialogs final : public Dialogs {
 public:
  // An empty answer stands for a cancelled dialog.
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<SaveAnswer> saveBeforeContinueAnswers;
  std::deque<QString> recordingStartAnswers;
  std::vector<QString> recordingStartInitials;
  std::vector<QString> errors;
  std::vector<QUrl> openedUrls;
  std::vector<QString> openInitials;
  std::vector<QString> saveInitials;
  int saveBeforeContinueAsked = 0;
  // Runs while an error box is "open", as the events of its modal loop do.
  std::function<void()> whileErrorShown;
  std::vector<QString> notes;

  std::optional<QString> GetOpenFileName(QWidget*, const QString& initial) override {
    openInitials.push_back(initial);
    return Next(openAnswers);
  }
  std::optional<QString> GetSaveFileName(QWidget*, const QString& initial) override {
    saveInitials.push_back(initial);
    return Next(saveAnswers);
  }
  std::optional<QString> AskRecordingStart(QWidget*, const QString& current) override {
    recordingStartInitials.push_back(current);
    return Next(recordingStartAnswers);
  }
  SaveAnswer AskSaveBeforeContinue(QWidget*) override {
    ++saveBeforeContinueAsked;
    // With nothing scripted the answer is Cancel; the question is already counted, so a test still
    // sees that it was asked.
    if (saveBeforeContinueAnswers.empty()) return SaveAnswer::Cancel;
    const SaveAnswer answer = saveBeforeContinueAnswers.front();
    saveBeforeContinueAnswers.pop_front();
    return answer;
  }
  void ShowError(QWidget*, const QString& text) override {
    // Recorded before the callback runs, so an error raised inside it lands behind this one. Such
    // a callback re-enters this method and must limit itself.
    errors.push_back(text);
    if (whileErrorShown) whileErrorShown();
  }
  void OpenUrl(const QUrl& url) override { openedUrls.push_back(url); }
  void ShowNote(QWidget*, const QString& text) override { notes.push_back(text); }

 private:
  // An empty string is used up as one cancel, so "" then "a.txt" cancels once and then answers; an
  // exhausted queue cancels every time.
  static std::optional<QString> Next(std::deque<QString>& answers) {
    if (answers.empty()) return std::nullopt;
    const QString answer = answers.front();
    answers.pop_front();
    if (answer.isEmpty()) return std::nullopt;
    return answer;
  }
};

}  // namespace mirelda::testing
