/*
 * Builds the fixed-size About dialog and runs it modally. ShowModal places the box, then exec
 * shows it, which brings showEvent to load the picture. The address label has no click signal of
 * its own, so the box filters its events and turns a left-button release into CommentsClick, which
 * hands the update page's URL to the Dialogs object.
 */
#include "ui/Unit2.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrlQuery>

#include "ui/BuildSettings.h"
#include "ui/Dialogs.h"
#include "ui/ErrorGuard.h"
#include "ui/ProgramLook.h"

namespace mirelda {

namespace {

QLabel* AddLabel(QWidget* parent, const QString& text, QPoint place) {
  auto* label = new QLabel(text, parent);
  label->move(place);
  label->adjustSize();
  return label;
}

}  // namespace

TAboutBox::TAboutBox(Dialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
  setWindowTitle(tr("About"));
  // Qualified, because inside the class the plain name means the ProgramIcon label.
  setWindowIcon(mirelda::ProgramIcon());
  // Comes before the labels: AddLabel sizes each one once, to its text in the font inherited from
  // the box.
  setFont(ProgramFont());
  setFixedSize(298, 213);
  setModal(true);

  // A raised panel set into a lowered frame.
  auto* frame = new QFrame(this);
  frame->setGeometry(8, 8, 281, 161);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
  Panel1 = new QFrame(frame);
  // Inset by the frame's one-pixel line on each side: 281 - 2 = 279 and 161 - 2 = 159.
  Panel1->setGeometry(1, 1, 279, 159);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setGeometry(7, 7, 100, 79);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setAccessibleName(QStringLiteral("Mirelda"));

  ProductName = AddLabel(Panel1, QStringLiteral("Mirelda"), {119, 15});
  Version = AddLabel(Panel1, tr("Version %1").arg(QString::fromUtf8(kVersion)), {119, 39});
  Copyright = AddLabel(Panel1, QString::fromUtf8(kCopyrightLine), {7, 95});

  Comments = new QLabel(QString::fromUtf8(kWebAddress), Panel1);
  Comments->setGeometry(7, 119, 265, 32);
  Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Comments->setWordWrap(true);
  Comments->setCursor(Qt::PointingHandCursor);
  QPalette linkColours = Comments->palette();
  linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Highlight));
  Comments->setPalette(linkColours);
  Comments->installEventFilter(this);

  OKButton = new QPushButton(tr("OK"), this);
  // Centred across the box: (298 - 75) / 2 gives 111.
  OKButton->setGeometry(111, 180, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::ShowModal() {
  if (!shownBefore_) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      // On a 1920 by 1040 area at the origin the centre is (959, 519), less (149, 106) for half
      // the box: (810, 413). With no screen the box isn't moved, and the flag is set all the same.
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
    shownBefore_ = true;
  }
  OKButton->setFocus();
  exec();
}

QUrl TAboutBox::UpdatePageUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(QString::fromUtf8(kUpdateHost));
  url.setPath(QStringLiteral("/products_update.php"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("PRODUCT_NAME"), QStringLiteral("Mirelda"));
  query.addQueryItem(QStringLiteral("VERSION"), QString::fromUtf8(kVersion));
  url.setQuery(query);
  return url;
}

void TAboutBox::CommentsClick() { dialogs_.OpenUrl(UpdatePageUrl()); }

// The picture is decoded the first time the box is shown, not at start-up.
void TAboutBox::showEvent(QShowEvent* event) {
  if (ProgramIcon->pixmap().isNull()) ProgramIcon->setPixmap(ProgramPicture());
  QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // The box has no Cancel button, so Esc does nothing.
  if (event->key() == Qt::Key_Escape) {
    // Left to QDialog, Esc would reject and close the box.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Comments && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    ErrorGuard(dialogs_, this).Run([this] { CommentsClick(); });
    // Consumed, so the label doesn't handle this release itself; other events go on to QDialog.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace mirelda
