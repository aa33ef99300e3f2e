#pragma once

#include <string_view>

#include <QString>

namespace mirelda {

// $XDG_STATE_HOME/mirelda/<name>, or ~/.local/state/mirelda/<name>.
QString StateFolder(const QString& name);

// Makes `folder` (and its parents) with only its owner allowed in, or takes
// one that is already there and the user's own. Transcripts are often
// confidential: a folder of someone else's is not written into at all.
bool MakePrivateFolder(const QString& folder);

// Writes `bytes` as a file only its owner may read, whole or not at all.
bool WritePrivateFile(const QString& path, std::string_view bytes);

}  // namespace mirelda
