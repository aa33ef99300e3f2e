#include "ui/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mirelda {

namespace {

const QString kProgramTranslations = QStringLiteral(":/i18n");

QString ProgramTranslation(const QString& language) {
  return QStringLiteral("%1/mirelda_%2.qm").arg(kProgramTranslations, language);
}

void Install(QTranslator& translator, const QString& file) {
  if (translator.load(file)) QCoreApplication::installTranslator(&translator);
}

}  // namespace

QString ChooseLanguage(const QStringList& uiLanguages) {
  for (const QString& name : uiLanguages) {
    const QLocale locale(name);
    // The texts are written in English: a user who puts English first gets
    // them as they are, not a later language's translation.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C) return {};
    const QString code = QLocale::languageToCode(locale.language());
    if (QFile::exists(ProgramTranslation(code))) return code;
  }
  return {};
}

// Both translators live as long as the program, as an installed QTranslator
// must; a second call replaces the first's.
void InstallTranslations(const QString& language) {
  static QTranslator program;
  static QTranslator qt;
  QCoreApplication::removeTranslator(&program);
  QCoreApplication::removeTranslator(&qt);
  if (language.isEmpty()) return;
  Install(program, ProgramTranslation(language));
  // Missing when Debian's qt6-translations-l10n is not installed; Qt's
  // dialogs then speak English, which is no reason to stop.
  Install(qt, QStringLiteral("%1/qtbase_%2.qm")
                  .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath), language));
}

void InstallTranslations() { InstallTranslations(ChooseLanguage(QLocale::system().uiLanguages())); }

}  // namespace mirelda
