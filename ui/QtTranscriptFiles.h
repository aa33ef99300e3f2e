#pragma once

#include "transcript/TranscriptDocument.h"

namespace mirelda {

// Transcript files on disk. Saving writes a temporary file beside the target
// and puts it in place only when every byte is written.
class QtTranscriptFiles final : public TranscriptFiles {
 public:
  std::string ReadAll(const std::string& path) override;
  void WriteAll(const std::string& path, std::string_view bytes) override;
};

}  // namespace mirelda
