#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace mirelda {

// The font of the program's windows, sized so every caption fits the place
// designed for it.
QFont ProgramFont();
// The font of the transcript's text.
QFont TranscriptFont();
// The program's icon in all its sizes.
QIcon ProgramIcon();
// The program's picture at its largest, for the About box.
QPixmap ProgramPicture();

}  // namespace mirelda
