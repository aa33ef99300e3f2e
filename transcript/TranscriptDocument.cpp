#include "transcript/TranscriptDocument.h"

namespace mirelda {

TranscriptDocument::TranscriptDocument(TextArea& area, DocumentPrompts& prompts, TranscriptFiles& files)
    : area_(area), prompts_(prompts), files_(files) {}

void TranscriptDocument::TextAreaChanged() { textChanged_ = true; }
void TranscriptDocument::New() {}
void TranscriptDocument::Open() {}
void TranscriptDocument::Save() {}
void TranscriptDocument::SaveAs() {}

}  // namespace mirelda
