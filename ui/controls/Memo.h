#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <QPlainTextEdit>
#include <QStringView>

class QMenu;
class QTimer;

namespace mirelda {

class ErrorGuard;
class LineBreaker;
class LinesBehind;

// The transcript's text area: word wrap, both scroll bars as needed, Enter
// starts a new line and Tab moves the focus on. Change goes out for every
// change of the content, whether typed or set by the program, and never for
// a change that leaves the content as it was (setting the same text, an
// input method's uncommitted preview). Lines of any length stay quick to
// edit (see LongLines.h), and a long text is read and set in pieces.
//
// A long UTF-8 text shows its first screen at once: its start and its end
// go in first, the lines between follow behind a piece at a time, each from
// a zero timer, so a key waits for one piece at most. Meanwhile everything
// that reads the text (Text, ReadText, and so Save, Find, export) first
// takes in the rest at once, as does an edit next to the place the lines
// behind go in, where it would otherwise meet a line it does not meet in
// the whole text. Undo starts once the whole text is in.
class Memo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Memo(QWidget* parent = nullptr);
  ~Memo() override;

  // Where an error of the load behind is shown (it comes from a timer).
  void ReportErrorsTo(ErrorGuard* guard) { guard_ = guard; }

  // The content with '\n' between lines, every other character kept as is.
  QString Text() const;
  // The same, handed to `sink` in pieces of any size, each ending between
  // two characters.
  void ReadText(const std::function<void(QStringView)>& sink) const;
  // Replaces the content; line breaks may be "\n", "\r\n" or "\r". Sends one
  // Change, or none when the content is already `text`.
  void SetText(const QString& text);
  // The same for UTF-8 text whose line breaks are '\n'; a long one is
  // kept until all of it is in.
  void SetUtf8Text(std::string text);
  // Some of the text still waits to go in behind the first screen.
  bool Loading() const { return behind_ != nullptr; }
  // Takes in at once whatever still waits.
  void FinishLoading();
  // Text the program types at the cursor (a timestamp, a snippet), over the
  // selection as a key would; like a key, it takes in the rest first when
  // it lands beside the place the lines behind go in.
  void TypeText(const QString& text);

  // Items put into the context menu, given the document position clicked,
  // before it opens (the spelling suggestions).
  void SetContextMenuExtras(std::function<void(QMenu& menu, int position)> extras) {
    contextMenuExtras_ = std::move(extras);
  }

 signals:
  void Change();
  // A click with Ctrl held, at the cursor position under the mouse; the
  // click itself has already placed the cursor as any click does.
  void ControlClicked(int position);
  // The whole text is in, after a load that went on behind the first screen.
  void Loaded();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnContentsChange(int position, int charsRemoved, int charsAdded);
  // Replaces the content with what `fill` inserts, as setPlainText would,
  // without holding the text whole.
  void Load(const std::function<void(LineBreaker& breaker, QTextCursor& cursor)>& fill);
  void LoadNextPiece();
  void EndLoadBehind();
  // Before an edit at `cursor`: the rest goes in first when the edit is on
  // either line beside the place it goes in.
  void FinishLoadingBeforeEditAt(const QTextCursor& cursor);
  // The same for the reading side, which is const; taking in the rest
  // changes nothing a reader can tell.
  void FinishLoadingToRead() const { const_cast<Memo*>(this)->FinishLoading(); }
  // The length of Text(), found without building it where possible.
  qsizetype Length() const;
  // The content is already this UTF-8 text.
  bool Holds(std::string_view utf8) const;
  // The text between two document positions, soft breaks read as what they
  // stand for.
  QString TextBetween(int from, int to) const;
  QString RawText() const;
  void ReadRawSlices(const std::function<void(QStringView)>& sink) const;
  void ReadBlockByBlock(const std::function<void(QStringView)>& sink) const;

  // While set, document changes are not reported one by one; the code that
  // set it decides what to report.
  bool holdChanges_ = false;
  bool changedWhileHeld_ = false;
  // The document may hold soft breaks; until then its raw text is the text.
  bool softBreaks_ = false;
  std::function<void(QMenu& menu, int position)> contextMenuExtras_;
  std::unique_ptr<LinesBehind> behind_;
  QTimer* loadStep_ = nullptr;
  ErrorGuard* guard_ = nullptr;
};

}  // namespace mirelda
