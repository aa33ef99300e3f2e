#pragma once

#include <QString>
#include <QStringList>

#include "ui/OpeningPlan.h"

namespace mirelda {

// What the file at `path` is taken for, by its content type: text is a
// transcript, a folder cannot be opened, and anything else goes to the
// player, which alone knows what it can play. A file that does not exist is
// judged by its name, so it still reaches the open that reports it missing.
FileKind KindOfFile(const QString& path);

// The plan for opening `paths`, each taken for its kind.
OpeningPlan PlanFiles(const QStringList& paths);

}  // namespace mirelda
