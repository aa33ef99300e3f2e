#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "spelling/SpellChecker.h"

class QThread;

namespace mirelda {

class EnchantDictionaries;

// The installed spelling dictionaries and the one in use, found and read on
// a thread of their own so that neither start-up nor typing waits for them.
// What a load made is taken over on the thread that asked for it, once the
// load is done; Loaded then says so.
class SpellingDictionaries final : public QObject {
  Q_OBJECT

 public:
  SpellingDictionaries();
  // Lets a load under way finish.
  ~SpellingDictionaries() override;
  SpellingDictionaries(const SpellingDictionaries&) = delete;
  SpellingDictionaries& operator=(const SpellingDictionaries&) = delete;

  // Finds the installed dictionaries and picks the language to use: the
  // chosen one, else the desktop's, else none. Reads that language's words
  // when `open`. Asked while a load is under way, it is noted, and
  // TakeAskedAgain says so once that load is taken.
  void Load(const std::string& chosen, bool open);
  // A load was asked for while the one just taken was under way; the
  // question is answered once.
  bool TakeAskedAgain();

  // A load has been taken (dictionaries found or not).
  bool Ready() const { return ready_; }
  const std::vector<std::string>& Installed() const { return installed_; }
  // The tag of the language in use ("en_US"); empty when there is none.
  const std::string& Language() const { return language_; }
  // The words of the language in use; null until they are read.
  SpellChecker* Checker() const { return checker_.get(); }

 signals:
  // A load was taken. What the last checker gave is no longer valid.
  void Loaded();

 private:
  struct Found;
  void Take(Found& found);

  QThread* loader_ = nullptr;
  bool askedAgain_ = false;
  bool ready_ = false;
  std::vector<std::string> installed_;
  std::string language_;
  std::unique_ptr<EnchantDictionaries> dictionaries_;
  std::unique_ptr<SpellChecker> checker_;
};

}  // namespace mirelda
