#pragma once

#include <QPlainTextEdit>

namespace mirelda {

// The transcript's text area: word wrap, Tab moves the focus on, and Change
// only when the content really changes.
class Memo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit Memo(QWidget* parent = nullptr);

  // The content with line breaks as '\n', every other character kept as is.
  QString Text() const;
  // Replaces the content; sends no Change when it is already `text`.
  void SetText(const QString& text);

 signals:
  void Change();
};

}  // namespace mirelda
