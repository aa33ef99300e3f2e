#pragma once

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QMenu>
#include <QString>

#include "ui/Unit1.h"

namespace mirelda::testing {

// Writes `bytes` to `path` and gives the path back.
inline QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Chooses the File menu's item of that caption, as a click would.
inline void ChooseFileMenuItem(TForm1& form, const QString& caption) {
  for (QAction* action : form.FileMenu->actions()) {
    if (action->text() == caption) {
      action->trigger();
      return;
    }
  }
}

}  // namespace mirelda::testing
