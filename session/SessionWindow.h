#pragma once

#include <QString>

#include "playback/Transport.h"
#include "transcript/TranscriptDocument.h"

namespace mirelda {

// The window that shows a session: what the playback draws on, the text
// area the transcript lives in, and the questions the document asks.
class SessionWindow : public TransportView, public TextArea, public DocumentPrompts {
 public:
  // The whole text, lines parted by '\n', for a recovery copy.
  virtual QString PlainText() const = 0;
  // A long transcript still goes into the text area behind its first screen.
  virtual bool TextStillLoading() const = 0;
};

}  // namespace mirelda
