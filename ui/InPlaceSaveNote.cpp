/*
 * Registers a handler that queues a note for the user when a file is written in place. It keeps
 * references to the dialogs and the guard, which must outlive both the handler and its queued
 * notes.
 */
#include "ui/InPlaceSaveNote.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <memory>

#include "ui/Dialogs.h"
#include "ui/ErrorGuard.h"
#include "session/QtTranscriptFiles.h"

namespace mirelda {

void TellOfSavesInPlace(QtTranscriptFiles& files, QWidget* window, Dialogs& dialogs, ErrorGuard& guard) {
  // Shared, since the handler still needs the set after this function returns.
  auto told = std::make_shared<QSet<QString>>();
  QPointer<QWidget> parent(window);
  files.OnWrittenInPlace([told, parent, &dialogs, &guard](const InPlaceWrite& write) {
    if (told->contains(write.path)) return;
    // Recorded before the note is shown, so another save in the meantime queues no second one.
    told->insert(write.path);
    const QString text =
        QCoreApplication::translate(
            "InPlaceSaveNote",
            "%1 was saved by writing over it: its folder does not allow the new file beside it that a safe save "
            "writes first.\n\nBefore each such save its previous version is kept in %2.")
            .arg(write.path, QFileInfo(write.previousCopy).absolutePath());
    // After the save has finished, not in the middle of it.
    QMetaObject::invokeMethod(
        parent, [parent, &dialogs, &guard, text] { guard.Run([&] { dialogs.ShowNote(parent, text); }); },
        Qt::QueuedConnection);
  });
}

}  // namespace mirelda
