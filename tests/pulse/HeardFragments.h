#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/playback/SpokenWords.h"

namespace mirelda::test {

// The cycle's settings for one run, and whether fragments keep to pauses.
struct CycleRun {
  int play = 5;
  int cycles = 2;
  int shiftBack = 1;
  int pause = 2;
  bool atPauses = true;
  // Stops once this many plays were heard; 0 plays on to the end of the sound.
  int plays = 0;
};

// One play as a listener heard it, placed in the recording by its sound.
struct HeardPlay {
  std::int32_t startedAtMs = 0;  // where the logic started it
  double fromMs = 0;             // where its heard sound begins in the recording
  double toMs = 0;               // and where it ends
  bool found = false;            // whether any sound was heard for it
};

// A stretch of the recording, in milliseconds.
struct Stretch {
  std::int64_t beginMs;
  std::int64_t endMs;
  bool Holds(double ms) const { return ms >= static_cast<double>(beginMs) && ms <= static_cast<double>(endMs); }
};

// The silences of a spoken recording, before, between and after its words.
std::vector<Stretch> SilencesOf(const testing::SpokenRecording& recording);

// Plays a sound file from its start through the playback logic, the
// GStreamer player and the pause analysis, ticking as the window's timer
// does (every second on its own rhythm, waiting afresh where the logic asks),
// into the private sound server, which must run. The analysis is left to
// finish before Play, as for a user who opened the recording a moment ago.
// Then finds each play in the recording by what the server's monitor heard:
// the sound must never be wholly silent while it plays (a noise floor does).
std::vector<HeardPlay> HearFragments(const std::string& path, const CycleRun& run);

// Whether a moment of the recording lies in one of the pauses.
bool InAPause(const std::vector<Stretch>& pauses, double ms);

// How many of the plays' edges, starts and ends, lie in one of the pauses.
int EdgesInPauses(const std::vector<HeardPlay>& plays, const std::vector<Stretch>& pauses);

// How far each replay was heard from its fragment's first play, in
// milliseconds: the larger of the differences at the start and at the end.
// A fragment has `cycles` plays.
std::vector<double> ReplayDifferencesMs(const std::vector<HeardPlay>& plays, int cycles);

}  // namespace mirelda::test
