#pragma once

#include <functional>

#include <QString>

#include "transcript/TranscriptDocument.h"

namespace mirelda {

// A file written over itself, and where its previous version is kept.
struct InPlaceWrite {
  QString path;
  QString previousCopy;
};

// Transcript files on disk. Saving writes a temporary file beside the target
// and puts it in place only when every byte is written. Where the folder
// takes no new file but the file itself may be written, its previous
// version is copied into a private folder first and the file is written
// over; a write that stops short puts the previous bytes back.
class QtTranscriptFiles final : public TranscriptFiles {
 public:
  explicit QtTranscriptFiles(QString previousFolder = DefaultPreviousFolder());

  // $XDG_STATE_HOME/mirelda/previous, or ~/.local/state/mirelda/previous.
  static QString DefaultPreviousFolder();

  // Told after each write over a file itself, on the writing thread.
  void OnWrittenInPlace(std::function<void(const InPlaceWrite&)> told) { writtenInPlace_ = std::move(told); }

  // Starts reading and decoding `path` on a thread of its own, for a
  // transcript named on the command line, so that the work overlaps the
  // making of the window; the first ReadText of that path and limit takes
  // what it gave.
  static void ReadAhead(const std::string& path, std::size_t maxBytes);

  std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) override;
  std::optional<DecodedTranscript> ReadText(const std::string& path, std::size_t maxBytes) override;
  using TranscriptFiles::WriteAll;
  void WriteAll(const std::string& path, const std::function<void(const PieceSink&)>& write) override;

 private:
  QString previousFolder_;
  std::function<void(const InPlaceWrite&)> writtenInPlace_;
};

}  // namespace mirelda
