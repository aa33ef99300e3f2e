#include "session/SpellingDictionaries.h"

#include <exception>

#include <QLocale>
#include <QLoggingCategory>
#include <QThread>

#include "spelling/LanguageChoice.h"
#include "spelling/enchant/EnchantDictionaries.h"

namespace mirelda {

namespace {

// Spelling that cannot start is no error to show: the text is still typed.
// QT_LOGGING_RULES="mirelda.spelling.info=true" says why it did not.
Q_LOGGING_CATEGORY(SpellingLog, "mirelda.spelling", QtWarningMsg)

}  // namespace

// What the background loading hands over.
struct SpellingDictionaries::Found {
  std::unique_ptr<EnchantDictionaries> dictionaries;
  std::vector<std::string> installed;
  std::string language;
  std::unique_ptr<SpellChecker> checker;
};

SpellingDictionaries::SpellingDictionaries() = default;

SpellingDictionaries::~SpellingDictionaries() {
  if (loader_ != nullptr) {
    loader_->wait();
    delete loader_;
  }
}

// What the thread made is used on this one only after the thread is done.
void SpellingDictionaries::Load(const std::string& chosen, bool open) {
  if (loader_ != nullptr) {
    askedAgain_ = true;
    return;
  }
  auto load = std::make_shared<Found>();
  const std::string system = QLocale::system().name().toStdString();
  loader_ = QThread::create([load, chosen, system, open] {
    // With no spelling layer at all the program goes on without checking;
    // that is no error to show.
    try {
      load->dictionaries = std::make_unique<EnchantDictionaries>();
      load->installed = load->dictionaries->Installed();
      load->language = LanguageToUse(load->installed, chosen, system).value_or(std::string());
      if (open && !load->language.empty()) load->checker = load->dictionaries->Open(load->language);
    } catch (const std::exception& error) {
      load->checker.reset();
      qCInfo(SpellingLog) << "No spelling dictionary:" << error.what();
    } catch (...) {
      load->checker.reset();
      qCInfo(SpellingLog) << "No spelling dictionary";
    }
  });
  connect(loader_, &QThread::finished, this, [this, load] {
    loader_->deleteLater();
    loader_ = nullptr;
    Take(*load);
  });
  loader_->start(QThread::LowPriority);
}

bool SpellingDictionaries::TakeAskedAgain() {
  const bool asked = askedAgain_;
  askedAgain_ = false;
  return asked;
}

// The old checker and its dictionaries stay until everyone was told, and
// then go in that order: the checker was opened from them.
void SpellingDictionaries::Take(Found& load) {
  std::unique_ptr<EnchantDictionaries> oldDictionaries = std::move(dictionaries_);
  std::unique_ptr<SpellChecker> oldChecker = std::move(checker_);
  checker_ = std::move(load.checker);
  dictionaries_ = std::move(load.dictionaries);
  installed_ = std::move(load.installed);
  language_ = load.language;
  ready_ = true;
  emit Loaded();
}

}  // namespace mirelda
