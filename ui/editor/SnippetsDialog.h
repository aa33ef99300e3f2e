#pragma once

#include <functional>

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace mirelda {

// The nine snippets on Ctrl+1 to Ctrl+9, each editable, each with what its
// key would type now beside it.
class SnippetsDialog final : public QDialog {
  Q_OBJECT

 public:
  // `expand` gives what a snippet's key would type now.
  SnippetsDialog(const QStringList& snippets, std::function<QString(const QString&)> expand, QWidget* parent);

  QStringList Snippets() const;

  QList<QLineEdit*> Fields;
  QList<QLabel*> Previews;

 private:
  void ShowPreview(int index);

  std::function<QString(const QString&)> expand_;
};

}  // namespace mirelda
