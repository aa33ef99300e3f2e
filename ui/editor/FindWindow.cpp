/*
 * Builds the find and replace dialog and turns its clicks into signals; it does no searching
 * itself. The owner answers a signal by reading the texts and options and reports back through
 * Say. The selected tab is the only record of the current page, and a change of tab shows or hides
 * the replace controls.
 */
#include "ui/editor/FindWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "ui/controls/StatusText.h"

namespace mirelda {

namespace {

constexpr int kMarginFromEdge = 24;

// Buttons in a dialog are auto-default unless told otherwise, and a focused one would then take
// over Enter. With that off, Enter in a field stays with the default button, Find next.
QPushButton* MakeButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setAccessibleName(caption);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FindWindow::FindWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindWindow"));
  setWindowTitle(tr("Find and replace"));
  setModal(false);

  Pages = new QTabBar(this);
  Pages->addTab(tr("Find"));
  Pages->addTab(tr("Replace"));
  Pages->setAccessibleName(tr("Find or replace"));
  Pages->setFocusPolicy(Qt::TabFocus);

  // Tab visits the widgets in the order they are created, so moving these blocks changes the
  // keyboard path.
  FindField = new QLineEdit(this);
  FindField->setAccessibleName(tr("Find what"));
  // The ampersand makes Alt+N jump to the buddy field. The accessible names are set apart from the
  // captions, without the ampersand.
  auto* findLabel = new QLabel(tr("Fi&nd what:"), this);
  findLabel->setBuddy(FindField);
  ReplaceField = new QLineEdit(this);
  ReplaceField->setAccessibleName(tr("Replace with"));
  replaceLabel_ = new QLabel(tr("Re&place with:"), this);
  replaceLabel_->setBuddy(ReplaceField);

  MatchCase = new QCheckBox(tr("Match &case"), this);
  MatchCase->setAccessibleName(tr("Match case"));
  WholeWords = new QCheckBox(tr("&Whole words"), this);
  WholeWords->setAccessibleName(tr("Whole words"));

  FindNextButton = MakeButton(tr("Find next"), this);
  FindNextButton->setDefault(true);
  FindPreviousButton = MakeButton(tr("Find previous"), this);
  ReplaceButton = MakeButton(tr("Replace"), this);
  ReplaceAllButton = MakeButton(tr("Replace all"), this);
  CloseButton = MakeButton(tr("Close"), this);

  Status = new QLabel(this);
  Status->setAccessibleName(tr("Search result"));
  Status->setMinimumWidth(220);

  auto* fields = new QGridLayout;
  fields->addWidget(findLabel, 0, 0);
  fields->addWidget(FindField, 0, 1);
  fields->addWidget(replaceLabel_, 1, 0);
  fields->addWidget(ReplaceField, 1, 1);
  fields->addWidget(MatchCase, 2, 1);
  fields->addWidget(WholeWords, 3, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {FindNextButton, FindPreviousButton, ReplaceButton, ReplaceAllButton, CloseButton}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(fields, 1);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);
  layout->addLayout(body);
  layout->addWidget(Status);

  // Index 1 is the Replace tab because it was added second; ShowPage and CurrentPage count on the
  // same order.
  connect(Pages, &QTabBar::currentChanged, this, [this](int index) { ShowReplaceControls(index == 1); });
  connect(FindNextButton, &QPushButton::clicked, this, [this] { emit FindRequested(SearchDirection::Forward); });
  connect(FindPreviousButton, &QPushButton::clicked, this,
          [this] { emit FindRequested(SearchDirection::Backward); });
  connect(ReplaceButton, &QPushButton::clicked, this, &FindWindow::ReplaceRequested);
  connect(ReplaceAllButton, &QPushButton::clicked, this, &FindWindow::ReplaceAllRequested);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
  // A result message belongs to the text it was found for, so any change to that text clears it.
  connect(FindField, &QLineEdit::textChanged, this, [this] {
    Say(QString());
    emit FindTextChanged();
  });
  // The Find tab was already current before the signal was connected, so the starting state is set
  // by hand.
  ShowReplaceControls(false);
}

// The first time at the main window's top right, over the cycle fields'
// row rather than the middle of the text, where the match it finds shows.
void FindWindow::ShowPage(Page page) {
  // Switching the tab updates the replace controls at once, so adjustSize below measures the page
  // that will be shown.
  Pages->setCurrentIndex(page == Page::Replace ? 1 : 0);
  // Done once, so a window the user has moved stays where it was put.
  if (!placed_ && parentWidget() != nullptr) {
    placed_ = true;
    adjustSize();
    const QRect main = parentWidget()->window()->frameGeometry();
    // With the main window's right edge at 1279, its top at 100 and a dialog 400 wide, this gives
    // x = 1279 - 400 - 24 = 855 and y = 124.
    move(main.right() - frameGeometry().width() - kMarginFromEdge, main.top() + kMarginFromEdge);
  }
  show();
  raise();
  activateWindow();
  FindField->setFocus();
  // With the old text selected, typing replaces it.
  FindField->selectAll();
}

FindWindow::Page FindWindow::CurrentPage() const { return Pages->currentIndex() == 1 ? Page::Replace : Page::Find; }

// Hidden controls take no room in the layouts, so the Find page closes up. The title set here
// replaces the one from the constructor.
void FindWindow::ShowReplaceControls(bool shown) {
  const std::initializer_list<QWidget*> replaceControls{replaceLabel_, ReplaceField, ReplaceButton, ReplaceAllButton};
  for (QWidget* control : replaceControls) control->setVisible(shown);
  setWindowTitle(shown ? tr("Replace") : tr("Find"));
}

QString FindWindow::FindText() const { return FindField->text(); }
QString FindWindow::ReplaceText() const { return ReplaceField->text(); }

SearchOptions FindWindow::Options() const {
  return SearchOptions{.matchCase = MatchCase->isChecked(), .wholeWords = WholeWords->isChecked()};
}

// An empty message clears the line.
void FindWindow::Say(const QString& message) { ShowStatus(*Status, message); }
QString FindWindow::Said() const { return Status->text(); }

}  // namespace mirelda
