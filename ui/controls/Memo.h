#pragma once

#include <functional>
#include <string_view>

#include <QPlainTextEdit>
#include <QStringView>

class QMenu;

namespace mirelda {

// The transcript's text area: word wrap, both scroll bars as needed, Enter
// starts a new line and Tab moves the focus on. Change goes out for every
// change of the content, whether typed or set by the program, and never for
// a change that leaves the content as it was (setting the same text, an
// input method's uncommitted preview). Lines of any length stay quick to
// edit (see LongLines.h), and a long text is read and set in pieces.
class Memo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Memo(QWidget* parent = nullptr);

  // The content with '\n' between lines, every other character kept as is.
  QString Text() const;
  // The same, handed to `sink` in pieces of any size, each ending between
  // two characters.
  void ReadText(const std::function<void(QStringView)>& sink) const;
  // Replaces the content; line breaks may be "\n", "\r\n" or "\r". Sends one
  // Change, or none when the content is already `text`.
  void SetText(const QString& text);
  // The same for UTF-8 text whose line breaks are '\n'.
  void SetUtf8Text(std::string_view text);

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void OnContentsChange(int position, int charsRemoved, int charsAdded);
  // Replaces the content with the pieces `next` gives until it returns
  // false, as setPlainText would, without holding the text whole.
  void Load(const std::function<bool(QString& piece)>& next);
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
};

}  // namespace mirelda
