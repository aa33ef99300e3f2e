/*
 * Builds the benchmark's sound files by running GStreamer pipelines through Cached, which pairs
 * each path with the code that makes its file. PrepareBenchFiles comes first: it creates the
 * folder and fills in the paths that the other two functions build on.
 */
#include "bench/player/BenchFiles.h"

#include <filesystem>

#include "bench/common/MadeFiles.h"
#include "tests/player/SoundFiles.h"

namespace mirelda::bench {
namespace fs = std::filesystem;

BenchFiles PrepareBenchFiles() {
  BenchFiles files;
  files.dir = (fs::temp_directory_path() / "mirelda-bench-player").string();
  fs::create_directories(files.dir);
  // Only the path is set here; the file itself comes from MakeThreeHourWav.
  files.wav3h = files.dir + "/three-hours.wav";
  files.mp3Plain = files.dir + "/hour-plain.mp3";
  files.mp3Xing = files.dir + "/hour-xing.mp3";
  files.m4a = files.dir + "/hour.m4a";
  files.mp3Short = files.dir + "/half-minute.mp3";
  using test::RunToEnd;
  Cached(files.mp3Plain, [](const std::string& path) {
    RunToEnd(PinkNoise(22050, 1, 3600) + "lamemp3enc target=quality quality=4 ! filesink name=out", path);
  });
  // Reads mp3Plain, so it has to follow that step. The frames are parsed and remuxed, not encoded
  // again, which leaves both files with the same audio.
  Cached(files.mp3Xing, [&](const std::string& path) {
    RunToEnd("filesrc location=\"" + files.mp3Plain +
                 "\" ! mpegaudioparse ! xingmux ! filesink name=out",
             path);
  });
  Cached(files.m4a, [](const std::string& path) {
    RunToEnd(PinkNoise(22050, 1, 3600) + "avenc_aac ! mp4mux ! filesink name=out", path);
  });
  Cached(files.mp3Short, [](const std::string& path) {
    RunToEnd(PinkNoise(44100, 1, 30) + "lamemp3enc target=quality quality=4 ! filesink name=out", path);
  });
  return files;
}

void MakeThreeHourWav(const BenchFiles& files) {
  Cached(files.wav3h, [](const std::string& path) {
    // One buffer is 8000 samples, a second at 8000 Hz, so 10800 buffers give 3 hours.
    test::RunToEnd("audiotestsrc wave=sine samplesperbuffer=8000 num-buffers=10800 ! "
                   "audio/x-raw,format=S16LE,rate=8000,channels=1 ! wavenc ! filesink name=out",
                   path);
  });
}

std::string NoiseMinute(const BenchFiles& files, const std::string& formatName) {
  const test::SoundFormat& format = test::FormatNamed(formatName);
  const std::string path = files.dir + "/minute-" + format.name + format.extension;
  Cached(path, [&](const std::string& part) { test::MakeNoiseFile(part, format, 60); });
  return path;
}

}  // namespace mirelda::bench
