#pragma once

#include <string>
#include <vector>

#include "playback/SoundChoices.h"

namespace mirelda::bench {

// Every sound choice on, as far as each goes without drowning the sound.
SoundChoices EveryChoiceOn();

// The longest silence heard through a private PulseAudio server around a
// change of the sound choices while a tone plays, over several changes
// that swap every filter in and out; negative when no server could start.
struct ChangeGapFigure {
  double longestMs = -1;
  int changes = 0;
};
ChangeGapFigure MeasureChangeGaps();

// Speech with pink noise at 10 dB below it, heard with noise reduction Off
// and then Strong: how much lower the noise in the pauses and the speech
// come out, in dB; unmeasured (NaN) without espeak-ng or a server.
struct NoiseFigure {
  double noiseDropDb;
  double speechChangeDb;
};
NoiseFigure MeasureNoiseReduction();

// A quiet speaker and a loud one, 20 dB apart, taking turns of three words,
// heard with Even out: how far apart their levels come out, in dB.
double MeasureEvenedSpread();

}  // namespace mirelda::bench
