#pragma once

class QWidget;

namespace mirelda {

class Dialogs;
class ErrorGuard;
class QtTranscriptFiles;

// The first time in a run that a file is saved by writing over it, the user
// is told why and where its previous version is kept; later saves of the
// same file say nothing more, so saving every few minutes shows no boxes.
void TellOfSavesInPlace(QtTranscriptFiles& files, QWidget* window, Dialogs& dialogs, ErrorGuard& guard);

}  // namespace mirelda
