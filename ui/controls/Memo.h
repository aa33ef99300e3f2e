#pragma once

#include <QPlainTextEdit>

namespace mirelda {

// The transcript's text area: word wrap, both scroll bars as needed, Enter
// starts a new line and Tab moves the focus on. Change goes out for every
// change of the content, whether typed or set by the program, and never for
// a change that leaves the content as it was (setting the same text, an
// input method's uncommitted preview).
class Memo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Memo(QWidget* parent = nullptr);

  // The content with '\n' between lines, every other character kept as is.
  QString Text() const;
  // Replaces the content; line breaks may be "\n", "\r\n" or "\r". Sends one
  // Change, or none when the content is already `text`.
  void SetText(const QString& text);

 signals:
  void Change();
  // A click with Ctrl held, at the cursor position under the mouse; the
  // click itself has already placed the cursor as any click does.
  void ControlClicked(int position);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void OnContentsChange(int position, int charsRemoved, int charsAdded);

  // While set, document changes are not reported one by one; the code that
  // set it decides what to report.
  bool holdChanges_ = false;
  bool changedWhileHeld_ = false;
};

}  // namespace mirelda
