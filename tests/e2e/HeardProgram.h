#pragma once

#include <string>
#include <vector>

#include "tests/pulse/HeardStretches.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {

// One run of the program as a user runs it: a sound opened from the File
// menu, the cycle's fields typed in, the speed set by its keys, Play pressed.
struct ProgramRun {
  std::string sound;
  int play = 5;
  int cycles = 2;
  int shiftBack = 1;
  int pause = 2;
  int speed = 100;        // percent, set by F3 and F4
  bool atPauses = false;  // fragments at pauses, as left on in an earlier run
  int plays = 5;          // heard before the run ends
  // What the program is told to play into (MIRELDA_AUDIO_SINK, a GStreamer
  // description); empty for the desktop's own sound output.
  std::string audioSink = {};
};

class RunningMirelda;

// Opens the run's sound from the File menu, then, after a moment for its
// pauses to be found, types the cycle's fields in and sets the speed: all a
// user does before pressing Play.
void SetUpCycle(RunningMirelda& program, const ProgramRun& run);

// The plays of the run heard since `fromNs`, told apart by its pauses.
std::vector<SoundStretch> PlaysSince(const MonitorRecording::Recorded& heard, std::int64_t fromNs,
                                     const ProgramRun& run);

// What a listener heard of the run, each play placed in the sound file by
// its sound: the first looked for at the start, each later one where the
// cycle's own jump from the last heard end puts it. Runs the built program
// under an X server of its own, sounding through the private sound server,
// which must run; records the server's monitor from this process. Empty
// when the program did not start, with `whyNot` saying why.
std::vector<PlacedStretch> HearProgram(const ProgramRun& run, std::string& whyNot);

// The jump the cycle itself makes before play `index` (1 for the second
// play): back by the fragment for a replay, by the overlap for the next
// fragment, in ms of the recording.
int CycleJumpMs(const ProgramRun& run, std::size_t index);

// For each jump between plays, how far the heard jump (the last heard end
// to the next heard start) is from the cycle's own, in ms.
std::vector<double> HeardJumpErrors(const ProgramRun& run, const std::vector<PlacedStretch>& plays);

}  // namespace mirelda::test
