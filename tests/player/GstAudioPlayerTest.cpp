/*
 * Puts a real player through opening, jumping, playing, stopping and failing, and compares the
 * position it reports with the samples a recording sink took in. The fixture gives the tests a
 * fresh player and switches that sink on before a file is opened. Most checks let real time pass
 * and then expect a position inside a window, because the start of playback costs an unknown few
 * milliseconds. Commands report trouble by throwing, while an error during play waits in the
 * player until TakeFailure fetches it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/Error.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerFiles.h"
#include "tests/player/PlayerTestSupport.h"

namespace mirelda::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Tests on the WAV compare with this exactly; the loop over all formats allows 50 ms either way.
constexpr int kLengthMs = PlayerFiles::kSeconds * 1000;

class GstAudioPlayerTest : public testing::Test {
 protected:
  // The player member is already constructed when this runs, so the sink is chosen after
  // construction but before the first Open.
  void SetUp() override { UseProbeSink(); }
  void OpenWav() { OpenFile(player, PlayerFiles::Get().Of("wav")); }

  GstAudioPlayer player;
};

TEST_F(GstAudioPlayerTest, OpensEveryFormatWithItsLength) {
  // One player opens the files in turn, so an Open also has to replace the sound before it and put
  // the position back to 0.
  for (const SoundFormat& format : SoundFormats()) {
    SCOPED_TRACE(format.name);
    OpenFile(player, PlayerFiles::Get().Of(format.name));
    EXPECT_NEAR(player.Length(), kLengthMs, 50);
    EXPECT_EQ(player.Position(), 0);
  }
}

TEST_F(GstAudioPlayerTest, PlaysTheSoundTrackOfAVideo) {
  const std::string path = PlayerFiles::Get().Scratch("video.mkv");
  // Both tracks last two seconds: 50 pictures at 25 a second, and 200 buffers of 480 samples at 48
  // kHz. The queues give the branches threads of their own, so the muxer can wait for one track
  // without stalling the other.
  RunToEnd("videotestsrc num-buffers=50 ! video/x-raw,width=160,height=120,framerate=25/1 ! "
           "theoraenc ! queue ! mux. "
           "audiotestsrc num-buffers=200 samplesperbuffer=480 ! audio/x-raw,rate=48000,channels=1 ! "
           "audioconvert ! vorbisenc ! queue ! mux. matroskamux name=mux ! filesink name=out",
           path);
  OpenFile(player, path);
  EXPECT_NEAR(player.Length(), 2000, 50);
  player.Play();
  EXPECT_TRUE(WaitUntil([] { return PlayedCount() > 4800; }));
}

TEST_F(GstAudioPlayerTest, EveryCommandButSetStartNeedsAnOpenSoundAndTheQueriesAnswerNought) {
  const std::vector<std::pair<const char*, std::function<void()>>> calls{
      {"Seek", [&] { player.Seek(0); }},
      {"Play", [&] { player.Play(); }},
      {"Stop", [&] { player.Stop(); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(MessageOf(call), kNoDeviceOpen) << name;
  // A start is merely remembered until Play, so it may be set before there is a sound.
  EXPECT_NO_THROW(player.SetStartPosition(500));
  EXPECT_EQ(player.Length(), 0);
  EXPECT_EQ(player.Position(), 0);
  EXPECT_FALSE(player.TakeFailure());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GstAudioPlayerTest, FailedOpenReportsGstreamersFirstErrorAndLeavesNothingOpen) {
  PlayerFiles& files = PlayerFiles::Get();
  std::string noise(64 * 1024, '\0');
  // The fixed seed makes the same noise on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (char& byte : noise) byte = static_cast<char>(random());
  const std::string wav = ReadAll(files.Of("wav"));

  struct Case {
    const char* what;
    std::string path;
    // Creates the bad file at the path; it does nothing for the missing one.
    std::function<void(const std::string&)> make;
    const char* message;  // empty: any text of GStreamer's own
  };
  const std::vector<Case> cases{
      {"missing", files.Scratch("missing.wav"), [](auto&) {}, "Resource not found."},
      {"directory", files.Scratch("folder.wav"), [](auto& p) { fs::create_directory(p); }, ""},
      {"empty", files.Scratch("empty.wav"), [](auto& p) { WriteBytes(p, ""); }, ""},
      {"random bytes", files.Scratch("noise.mp3"), [&](auto& p) { WriteBytes(p, noise); }, ""},
      {"text named .wav", files.Scratch("text.wav"),
       [](auto& p) { WriteBytes(p, "Dear diary,\nno sound in here.\n"); }, ""},
      {"cut inside the header", files.Scratch("cut.wav"),
       [&](auto& p) { WriteBytes(p, wav.substr(0, 30)); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(c.path);
    // A good sound is open before the bad one is tried. If the failed Open left it in place, the
    // Play below would succeed instead of throwing kNoDeviceOpen.
    OpenWav();
    player.SetFileName(c.path);
    const std::string message = MessageOf([&] { player.Open(); });
    if (*c.message) {
      EXPECT_EQ(message, c.message);
    }
    // Cases with an empty expected message skip the comparison above, so this is what proves that
    // Open threw at all.
    EXPECT_NE(message, "(nothing thrown)");
    // A bare report of a failed state change would hide the error that caused it.
    EXPECT_EQ(message.find("state change"), std::string::npos);
    EXPECT_EQ(MessageOf([&] { player.Play(); }), kNoDeviceOpen);
    EXPECT_EQ(player.Length(), 0);
  }
}

TEST_F(GstAudioPlayerTest, PipeThatNobodyWritesFailsWithinTheBound) {
  const std::string pipe = PlayerFiles::Get().Scratch("pipe.wav");
  // Opening a pipe for reading blocks until somebody opens it for writing, so without a bound of
  // its own Open would hang here. The limit of 12 seconds leaves two for giving up.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  player.SetFileName(pipe);
  const auto start = Clock::now();
  EXPECT_EQ(MessageOf([&] { player.Open(); }),
            "The sound file did not become ready within 10 seconds");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(12));
  EXPECT_EQ(MessageOf([&] { player.Play(); }), kNoDeviceOpen);
  OpenWav();
  EXPECT_EQ(player.Length(), kLengthMs);
}

TEST_F(GstAudioPlayerTest, OpensOddFileNames) {
  PlayerFiles& files = PlayerFiles::Get();
  const std::string wav = files.Of("wav");
  // Several of these characters have a meaning in a URI: # and ? end the path, and %25 stands for
  // a percent sign, so a name passed on unescaped would lead to another file.
  for (const char* name : {"with spaces.wav", "hash#1.wav", "100%25 sure %.wav", "why?.wav",
                           "Grüße, señor – 音.wav", "semi;colon & 'quote'.wav"}) {
    SCOPED_TRACE(name);
    const std::string path = files.Scratch(name);
    fs::copy_file(wav, path);
    OpenFile(player, path);
    EXPECT_EQ(player.Length(), kLengthMs);
  }
  const fs::path before = fs::current_path();
  // A relative name must be resolved against the working directory. That directory belongs to the
  // whole process, so it is put back for the tests that follow.
  fs::current_path(files.Scratch(""));
  OpenFile(player, "with spaces.wav");
  fs::current_path(before);
  EXPECT_EQ(player.Length(), kLengthMs);
}

TEST_F(GstAudioPlayerTest, PendingStartSurvivesSeekAndPlayUsesItOnce) {
  OpenWav();
  player.SetStartPosition(1000);
  player.Seek(2000);
  EXPECT_EQ(player.Position(), 2000);
  player.Play();
  SleepMs(200);
  player.Stop();
  const std::int32_t stopped = player.Position();
  // Play began at the pending 1000, not at the 2000 of the Seek: 200 ms of play end near 1200,
  // whereas a start at 2000 would be past the upper bound.
  EXPECT_GE(stopped, 1100);
  EXPECT_LT(stopped, 1600);
  // Stopped: the position stays put, and the next Play resumes there.
  SleepMs(200);
  EXPECT_EQ(player.Position(), stopped);
  player.Stop();
  EXPECT_EQ(player.Position(), stopped);
  player.Play();
  SleepMs(200);
  EXPECT_GE(player.Position(), stopped + 100);
  EXPECT_LT(player.Position(), stopped + 500);
}

TEST_F(GstAudioPlayerTest, EndOfSoundLeavesPositionAtLengthAndPlayThenStartsOver) {
  OpenWav();
  // Leaves 150 ms to play, so the end comes soon.
  player.SetStartPosition(kLengthMs - 150);
  player.Play();
  EXPECT_TRUE(WaitUntil([&] { return player.Position() == kLengthMs; }, 2000));
  SleepMs(100);
  EXPECT_EQ(player.Position(), kLengthMs);
  player.Stop();
  EXPECT_EQ(player.Position(), kLengthMs);
  player.Play();
  SleepMs(200);
  // Play without a start at the end of the sound begins again from 0, so about 200 ms later the
  // position is small.
  EXPECT_GT(player.Position(), 100);
  EXPECT_LT(player.Position(), 500);
}

TEST_F(GstAudioPlayerTest, StartAtTheLengthPlaysNothing) {
  OpenWav();
  // The length itself is a valid start with nothing behind it. Unlike a plain Play at the end, it
  // does not start over.
  player.SetStartPosition(kLengthMs);
  player.Play();
  SleepMs(200);
  EXPECT_EQ(player.Position(), kLengthMs);
  EXPECT_EQ(PlayedCount(), 0u);
}

TEST_F(GstAudioPlayerTest, StartOutsideTheSoundIsRefusedSilentlyAndUsedUp) {
  OpenWav();
  // The nearest values outside the valid range, which runs from 0 to the length inclusive.
  for (std::int32_t start : {-1, kLengthMs + 1}) {
    SCOPED_TRACE(start);
    // Gives the position a known value that differs from both refused starts, so any move would
    // show.
    player.Seek(1000);
    player.SetStartPosition(start);
    EXPECT_NO_THROW(player.Play());
    SleepMs(150);
    EXPECT_EQ(player.Position(), 1000);
    EXPECT_EQ(PlayedCount(), 0u);
  }
  // The refused start is gone: Play now starts where the sound stands.
  player.Play();
  SleepMs(200);
  EXPECT_GT(player.Position(), 1100);
}

TEST_F(GstAudioPlayerTest, AnErrorWhilePlayingIsReportedOnceAndThePlayerStaysUsable) {
  OpenWav();
  // The sink fails after half a second of sound, hence the position near 500 below; the sleep of
  // 900 ms leaves time for the error to arrive.
  FailProbeAfter(kProbeRate / 2);
  player.Play();
  SleepMs(900);
  // Asked where it is, the player answers; the failure waits to be taken.
  const std::int32_t stoppedAt = player.Position();
  EXPECT_NEAR(stoppedAt, 500, 150);
  const std::optional<PlayerFailure> failure = player.TakeFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "The sound output was lost (The test sound device failed)");
  EXPECT_TRUE(failure->outputLost);
  // Once taken, the failure must not come back, and neither further queries nor Stop may move the
  // position.
  for (int tick = 0; tick < 3; ++tick) {
    SleepMs(100);
    EXPECT_EQ(player.Position(), stoppedAt);
    EXPECT_FALSE(player.TakeFailure());
    EXPECT_NO_THROW(player.Stop());
  }
  player.SetStartPosition(2000);
  player.Play();
  SleepMs(200);
  EXPECT_GT(player.Position(), 2100);
}

TEST_F(GstAudioPlayerTest, PlaysInRealTimeWithoutASoundDevice) {
  unsetenv("MIRELDA_AUDIO_SINK");
  OpenWav();
  player.Play();
  // How soon the sound starts depends on how busy the machine is (under a
  // loaded parallel run it once took 175 ms); how fast it then runs is what
  // a missing device must not change.
  ASSERT_TRUE(WaitUntil([&] { return player.Position() > 0; }));
  // The clock is read before the first position and again after the second, so the elapsed time
  // covers the whole stretch between them.
  const auto start = Clock::now();
  const std::int32_t startPosition = player.Position();
  SleepMs(1000);
  const std::int32_t position = player.Position();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_NEAR(position - startPosition, elapsed.count(), 100);
}

TEST_F(GstAudioPlayerTest, DestroyingWhilePlayingEndsAtOnce) {
  // Held by pointer so that the test decides when the destructor runs and can time it in the
  // middle of play.
  auto playing = std::make_unique<GstAudioPlayer>();
  OpenFile(*playing, PlayerFiles::Get().Of("mp3-plain"));
  playing->Play();
  SleepMs(100);
  const auto start = Clock::now();
  playing.reset();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace mirelda::test
