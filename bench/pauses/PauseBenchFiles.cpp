/*
 * Prepares the long sound files for the pause benchmarks in a folder under the system's temporary
 * directory. PreparePauseBenchFiles names them all and makes the MP3 files, encoding an hour of
 * noise and appending it three times. The WAV is made and removed by separate calls. Everything is
 * written through Cached, so files already there are kept.
 */
#include "bench/pauses/PauseBenchFiles.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "bench/common/MadeFiles.h"
#include "tests/player/SoundFiles.h"
#include "tests/support/WavHeader.h"

namespace mirelda::bench {
namespace {

namespace fs = std::filesystem;

// A period is 44100 frames of tone and 22050 of silence, 1.5 s in all; WriteThreeHourWav relies on
// that length as its 1500 ms.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kToneFrames = kRate;
constexpr int kSilenceFrames = kRate / 2;

// A failed write throws inside the callback, before Cached renames the file, so it never gets its
// real name.
void Written(const std::string& path, const std::function<void(std::ofstream&)>& write) {
  Cached(path, [&](const std::string& part) {
    std::ofstream out(part, std::ios::binary);
    write(out);
    if (!out) throw std::runtime_error("cannot write " + part);
  });
}

// The encoder feeds the file directly. An element between them that adds a Xing header would break
// AppendThreeTimes.
void EncodeNoiseHour(const std::string& path, int rate, int channels, const std::string& encoder) {
  test::RunToEnd(PinkNoise(rate, channels, 3600) + encoder + " ! filesink name=out", path);
}

// One period of the recording: a second of a 300 Hz tone, then silence.
std::vector<std::int16_t> Period() {
  // Filled with zeros, so the silence is already there and only the tone is written.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(kToneFrames + kSilenceFrames) * kChannels, 0);
  for (int frame = 0; frame < kToneFrames; ++frame) {
    const auto value = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 300 * frame / kRate));
    for (int channel = 0; channel < kChannels; ++channel) samples[frame * kChannels + channel] = value;
  }
  return samples;
}

void WriteThreeHourWav(std::ofstream& out) {
  const std::vector<std::int16_t> period = Period();
  const auto periodBytes = static_cast<std::uint32_t>(period.size() * sizeof(std::int16_t));
  // Three hours are 10,800,000 ms, so 7200 periods of 264,600 bytes: 1,905,120,000 bytes, which
  // fits the header's 32-bit size.
  const long periods = kThreeHoursMs / 1500;
  testing::WriteWavHeader(out, kRate, kChannels, static_cast<std::uint32_t>(periods * periodBytes));
  for (long i = 0; i < periods; ++i) out.write(reinterpret_cast<const char*>(period.data()), periodBytes);
}

// Frames without a Xing header follow on from each other, so the bytes of
// an hour appended three times play as three hours.
void AppendThreeTimes(std::ofstream& out, const std::string& hour) {
  for (int copy = 0; copy < 3; ++copy) {
    // Opened anew for each copy to start from the beginning. An hour that is missing or empty
    // makes the insertion fail, which Written reports.
    std::ifstream in(hour, std::ios::binary);
    out << in.rdbuf();
  }
}

}  // namespace

PauseBenchFiles PreparePauseBenchFiles() {
  const std::string dir = (fs::temp_directory_path() / "mirelda-bench-pauses").string();
  fs::create_directories(dir);
  PauseBenchFiles files{dir + "/three-hours-stereo-44k.wav", dir + "/hour-plain.mp3", dir + "/three-hours-plain.mp3",
                        dir + "/hour-stereo-44k.mp3", dir + "/three-hours-stereo-44k.mp3"};
  Cached(files.mp3Hour, [](const std::string& part) {
    EncodeNoiseHour(part, 22050, 1, "lamemp3enc target=quality quality=4");
  });
  // Needs the hour made just above, so the order matters.
  Written(files.mp3of3h, [&](std::ofstream& out) { AppendThreeTimes(out, files.mp3Hour); });
  Cached(files.mp3Hour44k, [](const std::string& part) {
    EncodeNoiseHour(part, 44100, 2, "lamemp3enc target=bitrate bitrate=128 cbr=true");
  });
  Written(files.mp3of3h44k, [&](std::ofstream& out) { AppendThreeTimes(out, files.mp3Hour44k); });
  return files;
}

void MakeThreeHourWav(const PauseBenchFiles& files) { Written(files.wav3h, WriteThreeHourWav); }

// Does nothing if the file is not there.
void RemoveThreeHourWav(const PauseBenchFiles& files) { fs::remove(files.wav3h); }

}  // namespace mirelda::bench
