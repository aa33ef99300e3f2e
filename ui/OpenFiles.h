#pragma once

#include <QStringList>

namespace mirelda {

class TForm1;

// Opens files given to the window outside its dialogs (on the command line,
// dropped on it): the sound as File, Open sound and the transcript as
// File, Open would open them, each with its own errors in the error box.
// Files that find no place (a second sound, a folder) are reported.
void OpenFiles(TForm1& window, const QStringList& paths);

// Starts reading the transcript among `paths`, if there is one, while the
// window is made; OpenFiles then takes the bytes read (see
// QtTranscriptFiles::ReadAhead).
void ReadTranscriptAhead(const QStringList& paths);

}  // namespace mirelda
