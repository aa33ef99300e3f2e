#pragma once

#include <string>

namespace mirelda::bench {

// The recordings the analysis is timed on, made on first use and kept in a
// folder of their own in /tmp, except the WAV (1.9 GB), which is made for
// each run and removed after it. The MP3s are made as the player benchmark
// makes its own, not shared with it, since that benchmark may be making or
// removing its files at the same time.
struct PauseBenchFiles {
  std::string wav3h;       // 44.1 kHz stereo 16-bit: 1 s of tone, 0.5 s of silence, over and over
  std::string mp3Hour;     // 1 hour, 22.05 kHz mono VBR without a Xing header
  std::string mp3of3h;     // that hour three times over
  std::string mp3Hour44k;  // 1 hour, 44.1 kHz stereo at 128 kbit/s
  std::string mp3of3h44k;  // that hour three times over
};

// Makes the MP3s if they are not there yet.
PauseBenchFiles PreparePauseBenchFiles();
void MakeThreeHourWav(const PauseBenchFiles& files);
void RemoveThreeHourWav(const PauseBenchFiles& files);

// Length of each of the files above, in milliseconds.
inline constexpr long kThreeHoursMs = 3L * 3600 * 1000;

}  // namespace mirelda::bench
