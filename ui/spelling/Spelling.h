#pragma once

#include <memory>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>

#include "spelling/Misspellings.h"

class QAction;
class QActionGroup;
class QMenu;

namespace mirelda {

class CommandSet;
class ErrorGuard;
class Memo;
class RememberedChoices;
class SpellingDictionaries;
class SpellingUnderline;

// Spelling checked as the user types, with the session's dictionaries,
// loaded in the background when first needed; the Spelling menu; and the
// suggestions at the top of the text area's context menu.
class Spelling : public QObject {
  Q_OBJECT

 public:
  // Gives "Check spelling as you type" its work.
  Spelling(Memo& memo, SpellingDictionaries& dictionaries, RememberedChoices& choices, ErrorGuard& guard,
           CommandSet& commands);
  ~Spelling() override;

  // The installed dictionaries, by their languages' names, at the end of
  // `menu`, once they are found. They are no commands: which there are is
  // known only once the window is up, and a dictionary is chosen, not done.
  void AddLanguagesTo(QMenu* menu);
  // The underlined word's suggestions, Add to dictionary and Ignore, put
  // before the menu's own items.
  void AddToContextMenu(QMenu& menu, int position);
  // Labels the user writes before what a speaker says: never checked.
  void SetSkippedLabels(const QStringList& labels);

  // The dictionary has been looked for (found or not).
  bool Ready() const;
  // A dictionary's words are read and words are being checked.
  bool Checking() const { return verdicts_ != nullptr; }
  // The tag of the dictionary in use ("en_US"); empty when there is none.
  QString Language() const;

  // The name a dictionary's tag shows as: "English (United States)".
  static QString LanguageName(const QString& tag);

 signals:
  void Loaded();

 private:
  // The first time the dictionaries are needed, they are looked for.
  void StartOnFirstNeed();
  // Finds the dictionaries, and opens the one to use if `open`.
  void StartLoading(const std::string& chosen, bool open);
  void TakeLoaded();
  bool IsOn() const;
  void ApplyOnOff();
  void ReplaceWord(int from, int to, const QString& word, const QString& replacement);
  void FillLanguages();
  void ChooseLanguage(const std::string& tag);
  void AcceptWord(const QString& word, bool keep);

  Memo& memo_;
  SpellingDictionaries& dictionaries_;
  RememberedChoices& choices_;
  ErrorGuard& guard_;
  CommandSet& commands_;
  SpellingUnderline* underline_;
  QMenu* menu_ = nullptr;
  QActionGroup* languageItems_ = nullptr;
  bool started_ = false;
  // The transcript has had text in it: the dictionary's words are needed.
  bool hasText_ = false;
  std::unique_ptr<CachedVerdicts> verdicts_;
};

}  // namespace mirelda
