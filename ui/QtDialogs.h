#pragma once

#include "ui/Dialogs.h"

namespace mirelda {

// The real dialogs: Qt's file dialogs and message boxes, and the desktop's
// URL opener.
class QtDialogs final : public Dialogs {
 public:
  std::optional<QString> GetOpenFileName(QWidget* parent, const QString& initial) override;
  std::optional<QString> GetSaveFileName(QWidget* parent, const QString& initial) override;
  std::optional<QString> AskRecordingStart(QWidget* parent, const QString& current) override;
  SaveAnswer AskSaveBeforeContinue(QWidget* parent) override;
  void ShowError(QWidget* parent, const QString& text) override;
  void OpenUrl(const QUrl& url) override;
  void ShowNote(QWidget* parent, const QString& text) override;
};

}  // namespace mirelda
