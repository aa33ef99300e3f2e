#pragma once

#include <memory>

#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPushButton;

namespace mirelda {

class Dialogs;
class ErrorGuard;

// The About box: product name, version, copyright, and a link label that
// opens the product-update page in the web browser. Created hidden when
// first asked for (see AboutBoxOnDemand) and kept for reuse.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  TAboutBox(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TAboutBox() override;

  // Shows the box modally; centred on the screen the first time, afterwards
  // where it was last.
  void ShowModal();
  // The product-update page with the product's name and version as query.
  static QUrl UpdatePageUrl();

  void CommentsClick();

  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Dialogs& dialogs_;
  bool shownBefore_ = false;
};

// The About box, made the first time it is asked for and kept from then
// on: building it (its labels measure their text) is nothing the first
// screen needs.
class AboutBoxOnDemand {
 public:
  explicit AboutBoxOnDemand(Dialogs& dialogs) : dialogs_(dialogs) {}

  // As TAboutBox::ShowModal; the box has no parent, so it is modal to the
  // whole program.
  void ShowModal() {
    if (!box_) box_ = std::make_unique<TAboutBox>(dialogs_);
    box_->ShowModal();
  }

 private:
  Dialogs& dialogs_;
  std::unique_ptr<TAboutBox> box_;
};

}  // namespace mirelda
