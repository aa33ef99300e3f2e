#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace mirelda::testing {

// Points the user's QSettings (the remembered choices, and Qt's own file
// dialog state) at a temporary folder for as long as it lives, so tests
// start from nothing remembered and never touch the real settings. Sandboxes
// nest: the end of one puts back the folder of the one before it.
class SettingsSandbox {
 public:
  SettingsSandbox() : previous_(Current()) { Use(dir_.path()); }
  ~SettingsSandbox() { Use(previous_); }
  SettingsSandbox(const SettingsSandbox&) = delete;
  SettingsSandbox& operator=(const SettingsSandbox&) = delete;

  QString Path() const { return dir_.path(); }

 private:
  static QString& Current() {
    static QString path;
    return path;
  }
  static void Use(const QString& path) {
    Current() = path;
    if (path.isEmpty()) return;
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, path);
    }
  }

  QTemporaryDir dir_;
  QString previous_;
};

}  // namespace mirelda::testing
