#pragma once

#include <functional>

#include <QString>

#include "common/Error.h"
#include "transcript/TranscriptDocument.h"

namespace mirelda {

// A write that stopped short after the file was emptied, and whose previous
// bytes could not be put back: the file on disk is damaged, and the message
// says where its previous version is kept.
class FileLeftDamaged : public Error {
 public:
  using Error::Error;
};

// Rewrites the existing file `path` over itself, for a folder that takes no
// new file and so leaves no way to put a finished file in place. Its
// previous version is copied into `previousFolder` first, and nothing is
// written when that copy cannot be made. When the write stops short, the
// previous bytes are written back; FileLeftDamaged when even that fails.
// Returns the path of the copy.
QString WriteInPlace(const QString& path, const QString& previousFolder,
                     const std::function<void(const PieceSink&)>& write);

}  // namespace mirelda
