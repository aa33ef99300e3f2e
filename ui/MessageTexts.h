#pragma once

#include <QString>

namespace mirelda {

// An error message in the user's language. The messages of the plain layers
// (transcript, playback, the player) and the file writers are built in
// English; their sentences are translated here, where they are shown, and a
// message this program does not know (the media layer's own) is shown as it
// came.
QString TranslatedMessage(const QString& message);

}  // namespace mirelda
