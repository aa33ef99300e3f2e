#pragma once

#include <QString>
#include <QStringList>

namespace mirelda {

// The language the windows speak: the first of the user's languages (from
// LANGUAGE, LC_ALL, LC_MESSAGES or LANG, as QLocale::system() reads them)
// that this program has a translation for, or English, the language its
// texts are written in, when English comes first or none is translated.
// Returns the code of the language chosen ("de"), empty for English.
QString ChooseLanguage(const QStringList& uiLanguages);

// Installs the program's translation and Qt's own (file dialogs, context
// menus) for the language ChooseLanguage picks from the system's. Call once,
// after the application object exists and before any window is made.
void InstallTranslations();
// Installs the translations of that language ("de"); English, with none
// installed, for an empty code or one without a translation.
void InstallTranslations(const QString& language);

}  // namespace mirelda
