#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace mirelda {

// The error box's text: the message in the user's language, with a full
// stop added when its last character's code is above that of "." (so not
// after ".", "!" or ")").
QString ErrorBoxText(const QString& message);

// A message box's icon says what kind of message it is; a screen reader
// hears that as the icon's name, which Qt leaves empty.
void NameIcon(QMessageBox& box);

// The modal error box: caption is the application's title, stop icon, OK.
void ShowErrorBox(QWidget* parent, const QString& text);

}  // namespace mirelda
