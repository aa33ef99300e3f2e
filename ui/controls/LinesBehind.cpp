#include "ui/controls/LinesBehind.h"

#include <algorithm>

#include <QString>
#include <QTextDocument>

#include "ui/controls/LongLines.h"

namespace mirelda {

namespace {

// A text up to this size goes in at once (about 40 ms); a longer one shows
// this much of its start and of its end first, several screens of either.
constexpr std::size_t kWholeAtOnceBytes = std::size_t{1} << 20;
constexpr std::size_t kShownFirstBytes = std::size_t{1} << 14;
// A piece takes the document about 20 ms: the longest a key waits. Each
// piece costs a paint and the text area's own bookkeeping besides, so
// smaller pieces would make the whole load longer.
constexpr std::size_t kPieceBytes = std::size_t{1} << 19;

}  // namespace

std::optional<FirstScreenCut> CutForFirstScreen(std::string_view text) {
  if (text.size() <= kWholeAtOnceBytes) return std::nullopt;
  const std::size_t startBreak = text.find('\n', kShownFirstBytes);
  const std::size_t endBreak = text.rfind('\n', text.size() - kShownFirstBytes);
  if (startBreak == std::string_view::npos || endBreak == std::string_view::npos || endBreak <= startBreak) {
    return std::nullopt;
  }
  return FirstScreenCut{startBreak + 1, endBreak + 1};
}

std::size_t WholeLinesEnd(std::string_view text, std::size_t at, std::size_t to) {
  if (to - at <= kPieceBytes) return to;
  const std::size_t lineBreak = text.find('\n', at + kPieceBytes - 1);
  return lineBreak == std::string_view::npos ? to : std::min(to, lineBreak + 1);
}

LinesBehind::LinesBehind(QTextDocument& document, int gap, std::string text, std::size_t from, std::size_t to)
    : gap_(&document), text_(std::move(text)), at_(from), to_(to) {
  gap_.setPosition(gap);
  gap_.setKeepPositionOnInsert(true);
}

// Through a cursor of its own: the gap's does not move past what goes in.
// Only the gap's position counts: its anchor does move past text typed at
// the gap, and a selection of that text would be replaced. One edit block,
// so that the document lays out its lines once.
void LinesBehind::InsertNext(bool all) {
  QTextCursor cursor(gap_.document());
  cursor.setPosition(gap_.position());
  cursor.beginEditBlock();
  LineBreaker breaker(cursor);
  do {
    const std::size_t end = WholeLinesEnd(text_, at_, to_);
    breaker.Insert(QString::fromUtf8(text_.data() + at_, static_cast<qsizetype>(end - at_)));
    at_ = end;
  } while (all && !Done());
  cursor.endEditBlock();
  madeSoftBreaks_ = madeSoftBreaks_ || breaker.MadeSoftBreaks();
  gap_.setPosition(cursor.position());
  if (Done()) text_ = std::string();
}

}  // namespace mirelda
