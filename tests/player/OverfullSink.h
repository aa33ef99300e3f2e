#pragma once

namespace mirelda::test {

// A sound card double that plays in real time and, once told, claims to
// hold years of sound, as a sound server's stream has been seen to: select
// it with MIRELDA_AUDIO_SINK=kOverfullSinkDescription.
inline constexpr const char* kOverfullSinkDescription = "audioconvert ! audioresample ! mireldaoverfullsink";

// Initialises GStreamer and registers the element; safe to call repeatedly.
void RegisterOverfullSink();
// From now on the stream playing claims to hold years of sound; a new
// stream holds what it plays.
void OverfillStream();
// How many streams were made since the program started.
int StreamsMade();

}  // namespace mirelda::test
