#pragma once

#include <QDialog>

#include "transcript/TextSearch.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace mirelda {

// The one find window, non-modal: the user searches while the sound plays
// and types on. Its find page finds; its replace page replaces too. What a
// search came to (nothing found, went round, how many replaced) is said in
// the window itself, never in a box.
class FindWindow final : public QDialog {
  Q_OBJECT

 public:
  enum class Page { Find, Replace };

  explicit FindWindow(QWidget* parent);

  // Shows the window on `page`, brought to the front, with the text to
  // find selected for typing over.
  void ShowPage(Page page);
  Page CurrentPage() const;

  QString FindText() const;
  QString ReplaceText() const;
  SearchOptions Options() const;
  // A word on what the last search did; empty clears it.
  void Say(const QString& message);
  QString Said() const;

  QTabBar* Pages = nullptr;
  QLineEdit* FindField = nullptr;
  QLineEdit* ReplaceField = nullptr;
  QCheckBox* MatchCase = nullptr;
  QCheckBox* WholeWords = nullptr;
  QPushButton* FindNextButton = nullptr;
  QPushButton* FindPreviousButton = nullptr;
  QPushButton* ReplaceButton = nullptr;
  QPushButton* ReplaceAllButton = nullptr;
  QPushButton* CloseButton = nullptr;
  QLabel* Status = nullptr;

 signals:
  void FindRequested(SearchDirection direction);
  void ReplaceRequested();
  void ReplaceAllRequested();
  void FindTextChanged();

 private:
  void ShowReplaceControls(bool shown);

  QLabel* replaceLabel_ = nullptr;
  bool placed_ = false;
};

}  // namespace mirelda
