// Damaged, truncated, disguised and vanishing sound files, made here from
// the test kit's good ones. Whatever the file, Open either works or fails
// with one clear error within a second (only a source that truly blocks may
// take the player's 10 second bound), nothing hangs, the ticks that follow
// report at most that one error between them, and the same player then
// opens and plays a good file. Races inside GStreamer once made some of
// these files hang only now and then, so each file is opened several times.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/Error.h"
#include "player/GstAudioPlayer.h"
#include "playback/Transport.h"
#include "tests/player/PlayerFiles.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// How long an open may take: a damaged file must fail promptly; a pipe that
// nobody writes blocks, and only the player's own bound ends the wait. Under
// AddressSanitizer, with six cases side by side, an open takes several times
// longer; even so, far less than the bound it used to wait for.
constexpr auto kDamagedBound = std::chrono::seconds(kSanitized ? 3 : 1);
constexpr auto kBlockingBound = std::chrono::seconds(12);
// Opens of each file, one after another, in every case that can repeat them.
constexpr int kOpensPerFile = 5;
// A case still running after this has hung; the watchdog names it and aborts.
constexpr auto kHangBound = std::chrono::seconds(45);
constexpr int kTickSpacingMs = 200;
// How far a file that opened, and the good file played after each case,
// must get once played, within the bound (the good file lasts three
// seconds).
constexpr std::int32_t kPlayedFromStartMs = 50;
constexpr std::int32_t kGoodFileAdvancesMs = 150;
constexpr int kStartBoundMs = 2500;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

struct Case {
  std::string name;
  // Makes the file (or directory, or pipe) to open and returns its path.
  std::function<std::string()> make;
  // Done to the file once it plays, for the files that vanish under the player.
  std::function<void(const std::string&)> whilePlaying;
  std::chrono::milliseconds openBound = kDamagedBound;
  int opens = kOpensPerFile;
};

struct Outcome {
  std::string name;
  std::chrono::milliseconds openBound{0};
  std::chrono::milliseconds openTime{0};  // the slowest of the opens
  std::optional<std::string> openError;
  std::int32_t length = 0;
  std::int32_t playedFromStartMs = -1;  // position shortly after playing from 0
  std::vector<std::string> laterErrors;  // from the ticks and presses after the open
  std::vector<std::string> faults;       // what must never happen at all
  std::int32_t goodAdvancedMs = 0;       // how far the good file played afterwards
};

// The playback logic and the window's state around one real player, with
// short cycle settings so a few ticks reach the pause and both jumps.
struct Rig {
  Rig() {
    view.SetSetting(Setting::Play, "1");
    view.SetSetting(Setting::Cycles, "2");
    view.SetSetting(Setting::ShiftBack, "1");
    view.SetSetting(Setting::Pause, "1");
    view.OnSliderChange([this] { Guarded([&] { transport.SliderChanged(); }); });
  }

  // Runs what a window event would, catching what the window's guard would.
  void Guarded(const std::function<void()>& event) {
    try {
      event();
    } catch (const Error& error) {
      errors.emplace_back(error.what());
    } catch (const std::exception& other) {
      errors.emplace_back(std::string("not a mirelda::Error: ") + other.what());
    }
  }

  void PressPlayStop() { Guarded([&] { transport.PlayStop(); }); }
  bool Playing() const { return view.PlayCaption() != kCaptionPlay; }

  GstAudioPlayer player;
  testing::FakeTransportView view;
  Transport transport{player, view};
  std::vector<std::string> errors;
};

Outcome Run(const Case& c, const std::string& good) {
  Outcome out;
  out.name = c.name;
  const auto fault = [&](const std::string& what) { out.faults.push_back(what); };
  const std::string path = c.make();
  Rig rig;
  // A sound plays already, so a failed open also has to close it cleanly.
  rig.Guarded([&] { rig.transport.OpenSound(good); });
  rig.PressPlayStop();
  if (!rig.errors.empty() || !rig.Playing()) {
    fault("the good file did not start: " + (rig.errors.empty() ? "" : rig.errors[0]));
    return out;
  }

  out.openBound = c.openBound;
  for (int open = 0; open < c.opens; ++open) {
    rig.errors.clear();
    const auto start = Clock::now();
    rig.Guarded([&] { rig.transport.OpenSound(path); });
    out.openTime = std::max(out.openTime, std::chrono::duration_cast<std::chrono::milliseconds>(
                                               Clock::now() - start));
    const std::optional<std::string> error =
        rig.errors.empty() ? std::nullopt : std::optional<std::string>(rig.errors[0]);
    // Which of two elements reports a damaged stream first may vary; whether
    // the file opens may not.
    if (open > 0 && error.has_value() != out.openError.has_value())
      fault("open " + std::to_string(open + 1) + " ended otherwise: " + error.value_or("opened"));
    if (open == 0) out.openError = error;
  }
  if (out.openError) {
    rig.errors.clear();
  } else {
    // What the Play button does, straight away: the sound must play in real
    // time from its start, not leap to its end.
    rig.Guarded([&] {
      out.length = rig.player.Length();
      rig.player.Stop();
      rig.player.SetStartPosition(0);
      rig.player.Play();
      // The start may lag on a busy machine, as for the good file below.
      WaitUntil([&] {
        out.playedFromStartMs = rig.player.Position();
        return out.playedFromStartMs >= std::min(kPlayedFromStartMs, out.length);
      }, kStartBoundMs);
    });
  }
  if (c.whilePlaying) {
    SleepMs(kTickSpacingMs);
    c.whilePlaying(path);
  }

  // Play, pause, replay, play, pause, next fragment; then Stop and Play.
  for (int tick = 0; tick < 6; ++tick) {
    SleepMs(kTickSpacingMs);
    rig.Guarded([&] { rig.transport.Tick(); });
  }
  if (rig.Playing()) rig.PressPlayStop();
  rig.PressPlayStop();
  SleepMs(kTickSpacingMs);
  rig.Guarded([&] { rig.transport.Tick(); });
  out.laterErrors = std::move(rig.errors);
  rig.errors.clear();

  rig.Guarded([&] { rig.transport.OpenSound(good); });
  if (rig.Playing()) rig.PressPlayStop();
  rig.PressPlayStop();
  std::int32_t from = 0;
  rig.Guarded([&] { from = rig.player.Position(); });
  // The cases run side by side, on a machine that may be busy besides: the
  // sound may take a few hundred milliseconds to start, but start it must.
  WaitUntil([&] {
    rig.Guarded([&] { out.goodAdvancedMs = rig.player.Position() - from; });
    return out.goodAdvancedMs > kGoodFileAdvancesMs;
  }, kStartBoundMs);
  for (const std::string& error : rig.errors) fault("the good file afterwards: " + error);
  return out;
}

// The cases run a few at a time: the pipe and some broken containers only
// fail at the open's 10 second bound, and should not add up.
std::vector<Outcome> RunAll(const std::vector<Case>& cases, const std::string& good) {
  constexpr std::size_t kWorkers = 6;
  std::vector<Outcome> outcomes(cases.size());
  std::vector<std::optional<Clock::time_point>> started(cases.size());
  std::mutex lock;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < cases.size();) {
        {
          std::lock_guard hold(lock);
          started[i] = Clock::now();
        }
        Outcome outcome = Run(cases[i], good);
        std::lock_guard hold(lock);
        outcomes[i] = std::move(outcome);
        started[i].reset();
        ++finished;
      }
    });
  }
  while (finished < cases.size()) {
    SleepMs(100);
    std::lock_guard hold(lock);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (started[i] && Clock::now() - *started[i] > kHangBound) {
        std::fprintf(stderr, "HUNG: %s\n", cases[i].name.c_str());
        std::abort();
      }
    }
  }
  for (std::thread& worker : workers) worker.join();
  return outcomes;
}

class BrokenFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Real time like a sound card, no device needed, and nothing shared
    // between the players that run side by side.
    setenv("MIRELDA_AUDIO_SINK", "fakesink sync=true", 1);
  }

  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = dir_.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  Case Bytes(const std::string& name, std::function<std::string()> bytes) const {
    return {name, [this, name, bytes] { return Write(name, bytes()); }, {}};
  }

  TempDir dir_;
};

struct Source {
  const char* format;
  const char* extension;
  std::size_t insideHeader;  // a cut before the first audio can be read
};

constexpr Source kSources[] = {
    {"wav", "wav", 30}, {"mp3-xing", "mp3", 20}, {"vorbis", "ogg", 40},
    {"flac", "flac", 30}, {"m4a", "m4a", 30},
};

TEST_F(BrokenFilesTest, EveryDamagedFileOpensOrFailsOnceAndLeavesThePlayerUsable) {
  PlayerFiles& files = PlayerFiles::Get();
  const std::string good = files.Of("wav");
  std::vector<Case> cases;
  for (const Source& source : kSources) {
    const std::string whole = ReadAll(files.Of(source.format));
    ASSERT_GT(whole.size(), 1000u) << source.format;
    const auto cut = [&](const char* what, std::size_t size) {
      const std::string name = std::string(source.format) + " cut " + what + "." + source.extension;
      cases.push_back(Bytes(name, [whole, size] { return whole.substr(0, size); }));
    };
    cut("inside the header", source.insideHeader);
    cut("at 10%", whole.size() / 10);
    cut("at 50%", whole.size() / 2);
    cut("at 90%", whole.size() * 9 / 10);
    cut("short of the last byte", whole.size() - 1);
    cases.push_back(Bytes(std::string("random bytes.") + source.extension,
                          [] { return RandomBytes(64 * 1024, 11); }));
  }

  const std::string wav = ReadAll(files.Of("wav"));
  const std::string mp3 = ReadAll(files.Of("mp3-plain"));
  const std::string ogg = ReadAll(files.Of("vorbis"));
  const std::string m4a = ReadAll(files.Of("m4a"));
  cases.push_back(Bytes("wav header on mp3 frames.wav", [&] { return wav.substr(0, 44) + mp3; }));
  cases.push_back(Bytes("flac magic on ogg pages.flac", [&] { return "fLaC" + ogg; }));
  cases.push_back(Bytes("m4a file type box on ogg pages.m4a", [&] { return m4a.substr(0, 32) + ogg; }));
  // mp4mux writes a file type box (32 bytes) and a free box (8), then the
  // sound data, and the index last.
  cases.push_back(Bytes("m4a cut before its sound data.m4a", [&] { return m4a.substr(0, 40); }));
  cases.push_back(Bytes("m4a cut inside its index.m4a", [&] { return m4a.substr(0, m4a.size() - 500); }));
  cases.push_back(Bytes("wav header without data.wav", [&] { return wav.substr(0, 44); }));
  cases.push_back(Bytes("empty.wav", [] { return std::string(); }));
  cases.push_back(Bytes("wav declaring 2 GB it does not hold.wav", [&] {
    std::string lying = wav;
    PutLittleEndian32(lying, 4, 0x7fff'fff0u);
    PutLittleEndian32(lying, 40, 0x7fff'ffccu);
    return lying;
  }));
  cases.push_back({"directory.wav", [this] {
                     fs::create_directory(dir_.File("directory.wav"));
                     return dir_.File("directory.wav");
                   }, {}});
  cases.push_back({"pipe nobody writes.wav", [this] {
                     const std::string path = dir_.File("pipe.wav");
                     mkfifo(path.c_str(), 0600);
                     return path;
                   }, {}, kBlockingBound, 1});
  cases.push_back({"deleted while it plays.wav",
                   [&] { return Write("deleted.wav", wav); },
                   [](const std::string& path) { fs::remove(path); }});
  cases.push_back({"replaced while it plays.wav",
                   [&] { return Write("replaced.wav", wav); },
                   [this, mp3](const std::string& path) {
                     const std::string other = Write("replacement.part", mp3);
                     fs::rename(other, path);
                   }});

  const std::vector<Outcome> outcomes = RunAll(cases, good);
  for (const Outcome& out : outcomes) {
    SCOPED_TRACE(out.name);
    std::printf("%-42s %6lld ms  %s\n", out.name.c_str(), static_cast<long long>(out.openTime.count()),
                out.openError ? ("failed: " + *out.openError).c_str()
                              : ("opened, length " + std::to_string(out.length) + " ms, at " +
                                 std::to_string(out.playedFromStartMs) + " ms after playing a while")
                                    .c_str());
    for (const std::string& error : out.laterErrors) std::printf("%50s later: %s\n", "", error.c_str());
    EXPECT_TRUE(out.faults.empty()) << out.faults.front();
    EXPECT_LT(out.openTime, out.openBound);
    if (out.openError) {
      EXPECT_FALSE(out.openError->empty());
      EXPECT_EQ(out.openError->find("not a mirelda::Error"), std::string::npos) << *out.openError;
    } else {
      // A file that plays nothing must not claim to be open.
      EXPECT_GT(out.length, 0);
      EXPECT_GE(out.playedFromStartMs, std::min(kPlayedFromStartMs, out.length));
      EXPECT_LE(out.playedFromStartMs, 3 * kTickSpacingMs);
    }
    EXPECT_LE(out.laterErrors.size() + (out.openError ? 1 : 0), 1u)
        << (out.laterErrors.empty() ? "" : out.laterErrors.front());
    EXPECT_GT(out.goodAdvancedMs, kGoodFileAdvancesMs);
  }
}

}  // namespace
}  // namespace mirelda::test
