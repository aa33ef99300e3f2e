#pragma once

#include <optional>
#include <utility>

#include <QObject>
#include <QTextBlock>
#include <QTextCursor>

#include "spelling/CheckTracker.h"
#include "spelling/Misspellings.h"
#include "spelling/WordsToCheck.h"

namespace mirelda {

class ErrorGuard;
class Memo;

// Underlines the misspelt words of the text area with a red wave, in the
// formats of its lines' layouts (as a syntax highlighter does), so the text
// itself never changes. Only the lines shown, and a page either side, are
// checked; the rest when they scroll into view. QSyntaxHighlighter is not
// used because it goes over every line of the document when the text is
// set, which with a day's transcript would cost more than the open itself.
class SpellingUnderline : public QObject {
  Q_OBJECT

 public:
  SpellingUnderline(Memo& memo, ErrorGuard& guard, QObject* parent);

  // The dictionary to check with; null to check nothing and take every
  // underline away.
  void SetVerdicts(CachedVerdicts* verdicts);
  WordsToCheck& Rules() { return rules_; }
  // The words' verdicts or the rules changed: every line is checked again,
  // those shown at once.
  void CheckAllAgain();

  // The document range [first, second) of the underlined word at
  // `position`, if there is one.
  std::optional<std::pair<int, int>> MisspeltWordAt(int position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnContentsChange(int position, int removed, int added);
  void OnCursorMoved();
  void CheckShown();
  void CheckShownSoon();
  void CheckBlock(const QTextBlock& block);
  void Underline(const QTextBlock& block, const std::vector<WordSpan>& words);

  Memo& memo_;
  ErrorGuard& guard_;
  CachedVerdicts* verdicts_ = nullptr;
  WordsToCheck rules_;
  CheckTracker tracker_;
  // Where the user types: the word there is checked once the cursor leaves.
  // A position, not a cursor: every change of the text sets it afresh, and
  // a cursor of ours would be released inside the document's own signals.
  std::optional<int> typingAt_;
  bool checkShownPending_ = false;
};

}  // namespace mirelda
