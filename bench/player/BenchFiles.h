#pragma once

#include <string>

namespace mirelda::bench {

// The long files the benchmark plays, made on first use and kept in /tmp;
// the 3-hour WAV (170 MB) is made only for the runs that play it, and removed
// at their end.
struct BenchFiles {
  std::string dir;
  std::string wav3h;      // 3 hours, 8 kHz mono 16-bit
  std::string mp3Xing;    // 1 hour VBR with a Xing header
  std::string mp3Plain;   // the same frames without one
  std::string m4a;        // 1 hour AAC
  std::string mp3Short;   // 30 s VBR, for the CPU comparison
};

BenchFiles PrepareBenchFiles();
void MakeThreeHourWav(const BenchFiles& files);
// A minute of noise in the named test format, for the accuracy runs.
std::string NoiseMinute(const BenchFiles& files, const std::string& formatName);

}  // namespace mirelda::bench
