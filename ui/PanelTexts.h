#pragma once

#include <QString>

namespace mirelda {

// A status panel's text in the user's language: the playback logic writes
// its panels in English ("Playing: 3", "Position: 12 from 95"), and their
// words are translated here, where the window shows them.
QString TranslatedPanel(const QString& text);

}  // namespace mirelda
