#include "bench/player/BenchFiles.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "tests/player/SoundFiles.h"

namespace mirelda::bench {
namespace {

namespace fs = std::filesystem;

// Makes `path` unless a finished copy is cached; a run cut short leaves only
// a ".part" file behind, never a truncated one under the real name.
void Cached(const std::string& path, const std::function<void(const std::string&)>& make) {
  if (fs::exists(path)) return;
  std::printf("making %s ...\n", path.c_str());
  std::fflush(stdout);
  const std::string part = path + ".part";
  make(part);
  fs::rename(part, path);
}

std::string Noise(int rate, int seconds) {
  return "audiotestsrc wave=pink-noise volume=0.3 samplesperbuffer=" + std::to_string(rate / 10) +
         " num-buffers=" + std::to_string(seconds * 10) + " ! audio/x-raw,rate=" +
         std::to_string(rate) + ",channels=1 ! audioconvert ! ";
}

}  // namespace

BenchFiles PrepareBenchFiles() {
  BenchFiles files;
  files.dir = (fs::temp_directory_path() / "mirelda-bench-player").string();
  fs::create_directories(files.dir);
  files.wav3h = files.dir + "/three-hours.wav";
  files.mp3Plain = files.dir + "/hour-plain.mp3";
  files.mp3Xing = files.dir + "/hour-xing.mp3";
  files.m4a = files.dir + "/hour.m4a";
  files.mp3Short = files.dir + "/half-minute.mp3";
  using test::RunToEnd;
  Cached(files.mp3Plain, [](const std::string& path) {
    RunToEnd(Noise(22050, 3600) + "lamemp3enc target=quality quality=4 ! filesink name=out", path);
  });
  Cached(files.mp3Xing, [&](const std::string& path) {
    RunToEnd("filesrc location=\"" + files.mp3Plain +
                 "\" ! mpegaudioparse ! xingmux ! filesink name=out",
             path);
  });
  Cached(files.m4a, [](const std::string& path) {
    RunToEnd(Noise(22050, 3600) + "avenc_aac ! mp4mux ! filesink name=out", path);
  });
  Cached(files.mp3Short, [](const std::string& path) {
    RunToEnd(Noise(44100, 30) + "lamemp3enc target=quality quality=4 ! filesink name=out", path);
  });
  return files;
}

void MakeThreeHourWav(const BenchFiles& files) {
  Cached(files.wav3h, [](const std::string& path) {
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
