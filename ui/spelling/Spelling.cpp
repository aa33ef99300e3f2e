#include "ui/spelling/Spelling.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

#include "session/RememberedChoices.h"
#include "session/SpellingDictionaries.h"
#include "ui/ErrorGuard.h"
#include "ui/commands/CommandSet.h"
#include "ui/controls/Memo.h"
#include "ui/spelling/SpellingUnderline.h"

namespace mirelda {

namespace {

constexpr int kMostSuggestions = 7;

QString Qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::u16string U16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

Spelling::Spelling(Memo& memo, SpellingDictionaries& dictionaries, RememberedChoices& choices, ErrorGuard& guard,
                   CommandSet& commands)
    : QObject(&memo),
      memo_(memo),
      dictionaries_(dictionaries),
      choices_(choices),
      guard_(guard),
      commands_(commands),
      underline_(new SpellingUnderline(memo, guard, this)) {
  commands_.SetChecked(CommandId::CheckSpelling, choices_.SpellingOn());
  commands_.Handle(CommandId::CheckSpelling, [this] {
    choices_.RememberSpellingOn(IsOn());
    ApplyOnOff();
  });
  // Start-up pays nothing for spelling: Enchant looks for the dictionaries
  // when they are first needed, once the transcript has text or the
  // Spelling menu opens, and reads the words of one only when there is
  // text to check; until then nothing is underlined.
  connect(memo.document(), &QTextDocument::contentsChanged, this, [this] {
    if (hasText_ || memo_.document()->isEmpty()) return;
    hasText_ = true;
    guard_.Run([this] {
      StartOnFirstNeed();
      ApplyOnOff();
    });
  });
  connect(&dictionaries_, &SpellingDictionaries::Loaded, this, [this] { guard_.Run([this] { TakeLoaded(); }); });
}

Spelling::~Spelling() = default;

bool Spelling::Ready() const { return dictionaries_.Ready(); }
QString Spelling::Language() const { return Qs(dictionaries_.Language()); }

void Spelling::StartOnFirstNeed() {
  if (started_) return;
  started_ = true;
  StartLoading(choices_.SpellingLanguage().toStdString(), IsOn() && hasText_);
}

// With checking off, only the names of the dictionaries are found, not
// the words.
void Spelling::StartLoading(const std::string& chosen, bool open) { dictionaries_.Load(chosen, open); }

void Spelling::TakeLoaded() {
  underline_->SetVerdicts(nullptr);
  verdicts_.reset();
  if (SpellChecker* checker = dictionaries_.Checker()) verdicts_ = std::make_unique<CachedVerdicts>(*checker);
  FillLanguages();
  if (dictionaries_.TakeAskedAgain()) {
    // The user chose again meanwhile: what was chosen last counts.
    StartLoading(choices_.SpellingLanguage().toStdString(), IsOn() && hasText_);
    return;
  }
  ApplyOnOff();
  emit Loaded();
}

bool Spelling::IsOn() const { return commands_.Checked(CommandId::CheckSpelling); }

// A dictionary not read yet, because checking was off, is read now.
void Spelling::ApplyOnOff() {
  const bool on = IsOn();
  underline_->SetVerdicts(on ? verdicts_.get() : nullptr);
  if (on && hasText_ && dictionaries_.Ready() && dictionaries_.Checker() == nullptr &&
      !dictionaries_.Language().empty()) {
    StartLoading(dictionaries_.Language(), true);
  }
}

void Spelling::AddLanguagesTo(QMenu* menu) {
  menu_ = menu;
  connect(menu, &QMenu::aboutToShow, this, [this] { guard_.Run([this] { StartOnFirstNeed(); }); });
  menu->addSeparator();
  if (dictionaries_.Ready()) FillLanguages();
}

QString Spelling::LanguageName(const QString& tag) {
  const QLocale locale(tag);
  if (locale.language() == QLocale::C) return tag;
  // Qt names some languages after a country's variety ("American
  // English"); the country follows in brackets anyway.
  QString language = locale.language() == QLocale::English ? tr("English") : locale.nativeLanguageName();
  if (!language.isEmpty()) language[0] = language[0].toUpper();
  const QString country = locale.nativeTerritoryName();
  return tag.contains(u'_') && !country.isEmpty() ? QStringLiteral("%1 (%2)").arg(language, country) : language;
}

void Spelling::FillLanguages() {
  if (menu_ == nullptr) return;
  delete languageItems_;
  languageItems_ = new QActionGroup(menu_);
  const std::vector<std::string>& installed = dictionaries_.Installed();
  commands_.SetEnabled(CommandId::CheckSpelling, !installed.empty());
  if (installed.empty()) languageItems_->addAction(tr("No dictionaries installed"))->setEnabled(false);
  for (const std::string& tag : installed) {
    QAction* item = languageItems_->addAction(LanguageName(Qs(tag)));
    item->setCheckable(true);
    item->setChecked(tag == dictionaries_.Language());
    connect(item, &QAction::triggered, this, [this, tag] { guard_.Run([&] { ChooseLanguage(tag); }); });
  }
  menu_->addActions(languageItems_->actions());
}

void Spelling::ChooseLanguage(const std::string& tag) {
  choices_.RememberSpellingLanguage(Qs(tag));
  if (tag != dictionaries_.Language() || (IsOn() && dictionaries_.Checker() == nullptr)) StartLoading(tag, IsOn());
}

void Spelling::SetSkippedLabels(const QStringList& labels) {
  std::vector<std::u16string> texts;
  for (const QString& label : labels) texts.push_back(U16(label));
  underline_->Rules().SetSkippedLabels(std::move(texts));
  underline_->CheckAllAgain();
}

void Spelling::AddToContextMenu(QMenu& menu, int position) {
  if (verdicts_ == nullptr || !IsOn()) return;
  const auto range = underline_->MisspeltWordAt(position);
  if (!range) return;
  // Where the word is, as numbers: the menu holds no cursor into the text,
  // whose lifetime would be tied to the menu's.
  const int from = range->first;
  const int to = range->second;
  QTextCursor word(memo_.document());
  word.setPosition(from);
  word.setPosition(to, QTextCursor::KeepAnchor);
  const QString text = word.selectedText();

  QAction* first = menu.actions().value(0);
  const auto add = [&](const QString& caption) {
    auto* action = new QAction(caption, &menu);
    menu.insertAction(first, action);
    return action;
  };
  std::vector<std::string> suggestions = verdicts_->Checker().Suggestions(text.toStdString());
  if (suggestions.size() > kMostSuggestions) suggestions.resize(kMostSuggestions);
  for (const std::string& suggestion : suggestions) {
    connect(add(Qs(suggestion)), &QAction::triggered, this, [this, from, to, text, replacement = Qs(suggestion)] {
      guard_.Run([&] { ReplaceWord(from, to, text, replacement); });
    });
  }
  if (suggestions.empty()) add(tr("No suggestions"))->setEnabled(false);
  menu.insertSeparator(first);
  connect(add(tr("Add to dictionary")), &QAction::triggered, this,
          [this, text] { guard_.Run([&] { AcceptWord(text, true); }); });
  connect(add(tr("Ignore")), &QAction::triggered, this,
          [this, text] { guard_.Run([&] { AcceptWord(text, false); }); });
  if (first != nullptr) menu.insertSeparator(first);
}

// Nothing changes the text while the menu is open; should it have, the
// word is left alone rather than replacing whatever is there now.
void Spelling::ReplaceWord(int from, int to, const QString& word, const QString& replacement) {
  QTextCursor cursor(memo_.document());
  cursor.setPosition(std::min(from, memo_.document()->characterCount() - 1));
  cursor.setPosition(std::min(to, memo_.document()->characterCount() - 1), QTextCursor::KeepAnchor);
  if (cursor.selectedText() != word) return;
  cursor.beginEditBlock();
  cursor.insertText(replacement);
  cursor.endEditBlock();
}

void Spelling::AcceptWord(const QString& word, bool keep) {
  if (verdicts_ == nullptr) return;
  if (keep) {
    verdicts_->Checker().AddToPersonalList(word.toStdString());
  } else {
    verdicts_->Checker().Ignore(word.toStdString());
  }
  verdicts_->Forget();
  underline_->CheckAllAgain();
}

}  // namespace mirelda
