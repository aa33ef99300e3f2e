#include "transcript/TranscriptDocument.h"

#include <utility>

#include "common/Error.h"

namespace mirelda {

TranscriptDocument::TranscriptDocument(TextArea& area, DocumentPrompts& prompts, TranscriptFiles& files)
    : area_(area), prompts_(prompts), files_(files) {}

void TranscriptDocument::TextAreaChanged() { textChanged_ = true; }

void TranscriptDocument::New() {
  bool discarded = false;
  if (textChanged_) {
    switch (prompts_.AskSaveBeforeContinue()) {
      case SaveAnswer::Cancel:
        return;
      case SaveAnswer::Yes:
        // Cancelling the save dialog keeps the text: the user asked to save it.
        if (!SaveToFileName()) return;
        break;
      case SaveAnswer::No:
        discarded = true;
        break;
    }
  }
  // Clearing a non-empty text is itself a change, so the mark comes from the
  // text area's notification rather than being reset here.
  area_.SetText({});
  fileName_.clear();
  encoding_ = TextEncoding::Utf8;
  if (discarded && events_) events_->TextDiscarded();
}

void TranscriptDocument::Open() {
  const std::optional<std::string> path = prompts_.AskOpenPath();
  if (path) OpenFile(*path);
}

void TranscriptDocument::OpenFile(const std::string& path) {
  std::optional<DecodedTranscript> decoded = files_.ReadText(path, kMemoCapacityBytes);
  if (!decoded) throw Error("Text exceeds memo capacity");
  if (events_) events_->TextReplacing();
  area_.SetText(std::move(decoded->text));
  fileName_ = path;
  encoding_ = decoded->encoding;
  textChanged_ = false;
}

void TranscriptDocument::Save() { SaveToFileName(); }

void TranscriptDocument::SaveAs() { SaveToChosenPath(); }

bool TranscriptDocument::SaveToFileName() {
  if (fileName_.empty()) return SaveToChosenPath();
  Write(fileName_);
  return true;
}

bool TranscriptDocument::SaveToChosenPath() {
  std::optional<std::string> path = prompts_.AskSavePath(fileName_);
  if (!path) return false;
  // The chosen path is the document's name even when writing it fails.
  fileName_ = std::move(*path);
  Write(fileName_);
  return true;
}

// The text goes from the text area to the file piece by piece.
void TranscriptDocument::Write(const std::string& path) {
  const TextEncoding encoding = SaveEncoding();
  files_.WriteAll(path, [&](const PieceSink& sink) {
    TranscriptEncoder encoder(encoding);
    std::string bytes;
    area_.ReadText([&](std::string_view piece) {
      bytes.clear();
      encoder.Encode(piece, bytes);
      sink(bytes);
    });
  });
  // The file on disk is now in this encoding; later saves keep to it.
  encoding_ = encoding;
  textChanged_ = false;
  if (events_) events_->TextSaved();
}

TextEncoding TranscriptDocument::SaveEncoding() const {
  if (encoding_ != TextEncoding::Latin1) return TextEncoding::Utf8;
  bool fits = true;
  area_.ReadText([&](std::string_view piece) { fits = fits && FitsLatin1(piece); });
  return fits ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

}  // namespace mirelda
