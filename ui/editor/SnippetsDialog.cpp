/*
 * Builds a dialog with one row per snippet: the key that types it, a field to edit it and a
 * preview of the result. Each edit runs that row's text through the caller's expand_ and rewrites
 * the preview beside it. OK and Cancel only close the dialog; the edited texts stay in the fields,
 * from which Snippets() reads them.
 */
#include "ui/editor/SnippetsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/controls/StatusText.h"

namespace mirelda {

SnippetsDialog::SnippetsDialog(const QStringList& snippets, std::function<QString(const QString&)> expand,
                               QWidget* parent)
    : QDialog(parent), expand_(std::move(expand)) {
  setObjectName(QStringLiteral("SnippetsDialog"));
  setWindowTitle(tr("Snippets"));
  setAccessibleName(tr("Snippets"));

  auto* note = new QLabel(tr("Ctrl+1 to Ctrl+9 type these at the cursor. {time} stands for the "
                                         "sound's current time, written as Insert timestamp writes it."),
                          this);
  note->setWordWrap(true);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(tr("Key"), this), 0, 0);
  grid->addWidget(new QLabel(tr("Snippet"), this), 0, 1);
  grid->addWidget(new QLabel(tr("Types now"), this), 0, 2);
  // Row i belongs to digit key i + 1: i = 0 gives Ctrl+1, i = 8 gives Ctrl+9. Qt numbers the digit
  // keys in sequence and they end at 9, so the list must hold no more than nine snippets.
  for (int i = 0; i < snippets.size(); ++i) {
    // "Ctrl+1" as the desktop writes the key in its language ("Strg+1").
    const QString key =
        QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)).toString(QKeySequence::NativeText);
    auto* label = new QLabel(key, this);
    auto* field = new QLineEdit(snippets[i], this);
    field->setAccessibleName(tr("Snippet %1").arg(i + 1));
    field->setMinimumWidth(240);
    label->setBuddy(field);
    auto* preview = new QLabel(this);
    preview->setAccessibleName(tr("Snippet %1 as typed now").arg(i + 1));
    preview->setMinimumWidth(240);
    // A snippet with angle brackets shows as typed instead of being read as rich text.
    preview->setTextFormat(Qt::PlainText);
    grid->addWidget(label, i + 1, 0);
    grid->addWidget(field, i + 1, 1);
    grid->addWidget(preview, i + 1, 2);
    // Both lists must hold row i before ShowPreview(i) runs, since it looks the row up in them by
    // index.
    Fields << field;
    Previews << preview;
    connect(field, &QLineEdit::textChanged, this, [this, i] { ShowPreview(i); });
    // The field had its text before the signal was connected, so the first preview has to be asked
    // for.
    ShowPreview(i);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setAccessibleName(tr("Snippets buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

// An emptied field comes back as an empty string in its place, so the snippets after it keep their
// keys.
QStringList SnippetsDialog::Snippets() const {
  QStringList snippets;
  for (const QLineEdit* field : Fields) snippets << field->text();
  return snippets;
}

// Quoted, so that the space a speaker's name ends with shows.
void SnippetsDialog::ShowPreview(int index) {
  // An empty field clears the preview and is not expanded, so no bare pair of quotes appears.
  const QString text = Fields[index]->text();
  ShowStatus(*Previews[index], text.isEmpty() ? QString() : QStringLiteral("\u201C%1\u201D").arg(expand_(text)));
}

}  // namespace mirelda
