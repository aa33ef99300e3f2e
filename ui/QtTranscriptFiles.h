#pragma once

#include "transcript/TranscriptDocument.h"

namespace mirelda {

// Transcript files on disk. Saving writes a temporary file beside the target
// and puts it in place only when every byte is written; where the folder
// takes no new file, the file itself is rewritten in place.
class QtTranscriptFiles final : public TranscriptFiles {
 public:
  std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes) override;
  using TranscriptFiles::WriteAll;
  void WriteAll(const std::string& path, const std::function<void(const PieceSink&)>& write) override;
};

}  // namespace mirelda
