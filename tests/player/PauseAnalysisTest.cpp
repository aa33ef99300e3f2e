// The pause analysis on real files: decoded to the end in the background,
// dropped at once when another file starts or the analysis goes away, and
// quiet about files it cannot decode.
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "player/GstPauseAnalysis.h"
#include "player/PrivateTaskPool.h"
#include "tests/player/BurstFiles.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"

namespace mirelda::test {
namespace {

using Clock = std::chrono::steady_clock;

// The analysis runs at the lowest priority, so on a busy machine, and more
// so under AddressSanitizer, it may take long; the waits end once it is done.
constexpr int kAnalysisBoundMs = 120'000;
// A dropped analysis looks every 20 ms whether it was dropped, then shuts
// its pipeline down.
constexpr int kDropBoundMs = 5'000;

// The analysis thread holds the map while it works on it: once the caller
// holds the only reference, the thread has let go of it for good.
bool ThreadLetGo(const std::shared_ptr<const PauseMap>& map) { return map.use_count() == 1; }

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

class PauseAnalysisTest : public testing::Test {
 protected:
  std::string BurstWav(const std::string& name, int periods, int rate, int channels) {
    const std::string path = dir_.File(name);
    WriteBurstWav(path, periods, rate, channels);
    return path;
  }

  // Some ten minutes of 44.1 kHz stereo: long enough that an analysis is
  // still under way when the test acts on it.
  const std::string& LongWav() {
    if (longWav_.empty()) longWav_ = BurstWav("long.wav", 400, 44100, 2);
    return longWav_;
  }

  std::shared_ptr<const PauseMap> StartedAndUnderWay(GstPauseAnalysis& analysis) {
    std::shared_ptr<const PauseMap> map = analysis.Start(LongWav());
    EXPECT_TRUE(WaitUntil([&] { return map->SettledMs() > 0; }, kAnalysisBoundMs));
    return map;
  }

  TempDir dir_;
  std::string longWav_;
};

struct Format {
  const char* name;
  // Makes the file from a WAV of bursts.
  std::function<std::string(const std::string& wav, const std::string& out)> make;
  int rate;
  int channels;
  int toleranceMs;
};

std::string Encoded(const std::string& wav, const std::string& out, const std::string& encoder) {
  RunToEnd("filesrc location=" + Quoted(wav) + " ! wavparse ! audioconvert ! " + encoder + " ! filesink name=out",
           out);
  return out;
}

TEST_F(PauseAnalysisTest, FindsTheSilencesAndSettlesToTheEnd) {
  constexpr int kPeriods = 20;
  const long samples48k = long{kPeriods} * kPeriodMs * 48;
  const std::vector<Format> formats{
      {"wav, 44.1 kHz stereo", [](auto& wav, auto&) { return wav; }, 44100, 2, 15},
      // With a LAME tag, so the decoder trims the encoder's delay and the
      // silences stay where they were recorded.
      {"mp3, 48 kHz mono, gapless",
       [&](auto& wav, auto& out) {
         Encoded(wav, out + ".mp3", FormatNamed("mp3-gapless").encoder);
         FormatNamed("mp3-gapless").finish(out + ".mp3", samples48k);
         return out + ".mp3";
       },
       48000, 1, 30},
      // The pictures are never decoded, and their stream ending unlinked
      // must not stop the sound's.
      {"mkv, vorbis and theora, 48 kHz stereo",
       [](auto& wav, auto& out) {
         RunToEnd("videotestsrc num-buffers=150 ! video/x-raw,width=160,height=120,framerate=5/1 ! "
                  "theoraenc ! queue ! mux. filesrc location=" + Quoted(wav) +
                      " ! wavparse ! audioconvert ! vorbisenc ! queue ! mux. "
                      "matroskamux name=mux ! filesink name=out",
                  out + ".mkv");
         return out + ".mkv";
       },
       48000, 2, 30},
  };
  const std::vector<Pause> silences = BurstSilences(kPeriods);
  for (const Format& format : formats) {
    SCOPED_TRACE(format.name);
    const std::string wav = BurstWav(std::string(format.name) + ".wav", kPeriods, format.rate, format.channels);
    const std::string path = format.make(wav, dir_.File(format.name));
    GstPauseAnalysis analysis;
    const std::shared_ptr<const PauseMap> map = analysis.Start(path);
    ASSERT_TRUE(WaitUntil([&] { return ThreadLetGo(map); }, kAnalysisBoundMs));
    EXPECT_EQ(map->SettledMs(), kWholeRecording);
    const std::vector<Pause> found = map->BeginningIn(0, kWholeRecording);
    ASSERT_EQ(found.size(), silences.size());
    // The last silence runs to the end, within a frame or two of where the
    // decoded sound ends.
    EXPECT_NEAR(found.back().endMs, DecodedLengthMs(path), 20);
    for (std::size_t i = 0; i < found.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(found[i].beginMs, silences[i].beginMs, format.toleranceMs);
      EXPECT_NEAR(found[i].endMs, silences[i].endMs, format.toleranceMs);
    }
  }
}

TEST_F(PauseAnalysisTest, StartingAnotherFileDropsTheFirstAndAnalysesTheSecond) {
  GstPauseAnalysis analysis;
  const std::shared_ptr<const PauseMap> first = StartedAndUnderWay(analysis);
  const std::string second = BurstWav("second.wav", 20, 48000, 1);
  const std::shared_ptr<const PauseMap> next = analysis.Start(second);
  ASSERT_TRUE(WaitUntil([&] { return ThreadLetGo(first); }, kDropBoundMs));
  // The first stopped short of its end, for good.
  const std::int64_t settled = first->SettledMs();
  EXPECT_LT(settled, 400 * kPeriodMs - 20'000);
  ASSERT_TRUE(WaitUntil([&] { return ThreadLetGo(next); }, kAnalysisBoundMs));
  EXPECT_EQ(first->SettledMs(), settled);
  EXPECT_EQ(next->SettledMs(), kWholeRecording);
  EXPECT_EQ(next->BeginningIn(0, kWholeRecording).size(), 20u);
}

TEST_F(PauseAnalysisTest, CancelStopsTheAnalysisSoon) {
  GstPauseAnalysis analysis;
  const std::shared_ptr<const PauseMap> map = StartedAndUnderWay(analysis);
  const auto start = Clock::now();
  analysis.Cancel();
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(5));
  EXPECT_TRUE(WaitUntil([&] { return ThreadLetGo(map); }, kDropBoundMs));
  EXPECT_LT(map->SettledMs(), 400 * kPeriodMs - 20'000);
}

// The window goes away with its analysis: the analysis stops, and its
// thread is joined before the program goes on to end, so no decoder runs
// while the program is torn down. Only a decoder that hangs would make
// closing wait, and then for two seconds at most.
TEST_F(PauseAnalysisTest, DestroyingItInTheMiddleOfALongFileStopsAndJoinsItsThread) {
  auto analysis = std::make_unique<GstPauseAnalysis>();
  const std::shared_ptr<const PauseMap> map = StartedAndUnderWay(*analysis);
  const auto start = Clock::now();
  analysis.reset();
  EXPECT_TRUE(ThreadLetGo(map)) << "the thread still runs";
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
}

// Nice values of this process's threads, from /proc.
std::vector<int> NiceValuesOfThreads() {
  std::vector<int> values;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "stat");
    const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // After the name in parentheses: state, then fields 4 to 19; 19 is nice.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int at = 3; at <= 19 && fields >> field; ++at)
      if (at == 19) values.push_back(std::stoi(field));
  }
  return values;
}

// The decoding runs at the lowest priority, and only the decoding: neither
// the caller nor a thread that GStreamer shares with the player is lowered.
TEST_F(PauseAnalysisTest, DecodesAtTheLowestPriority) {
  const auto lowered = [] {
    const std::vector<int> values = NiceValuesOfThreads();
    return std::count(values.begin(), values.end(), 19) > 0;
  };
  ASSERT_FALSE(lowered());
  GstPauseAnalysis analysis;
  const std::shared_ptr<const PauseMap> map = StartedAndUnderWay(analysis);
  EXPECT_TRUE(lowered());
  EXPECT_FALSE(ThreadLetGo(map));
  LowerThisStreamingThread();
  EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), 0);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WAV file that ends in a chunk of four bytes of which only three are
// there, as when the last byte of a file that wavenc wrote is lost.
// GStreamer's WAV parser then loses its place and would send empty buffers
// for ever.
std::string WithLastChunkCutShort(std::string wav) {
  const auto riffSize = static_cast<std::uint32_t>(wav.size() - 8 + 12);
  for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<char>(riffSize >> (8 * i));
  return wav + "LIST" + std::string("\4\0\0\0", 4) + "INF";
}

// A map that is not settled to the end tells the playback logic to go on
// without pauses there; a map that claimed the end of a file that failed
// midway would hide that.
TEST_F(PauseAnalysisTest, FilesThatCannotBeDecodedLeaveTheMapShortOfTheirEnd) {
  constexpr int kPeriods = 40;
  const std::string goodWav = BurstWav("good.wav", kPeriods, 48000, 1);
  const std::string good = ReadAll(goodWav);
  std::string noise(64 * 1024, '\0');
  std::mt19937 random(7);
  for (char& byte : noise) byte = static_cast<char>(random());
  // Two MP3s of different rates, one after the other, as when recordings
  // are joined byte by byte: the time line of the first rate ends where the
  // second begins.
  const auto joinedRates = [&](const std::string& p) {
    const std::string tail = Encoded(BurstWav("tail.wav", 4, 22050, 1), dir_.File("tail.mp3"), "lamemp3enc");
    WriteBytes(p, ReadAll(Encoded(goodWav, dir_.File("head.mp3"), "lamemp3enc")) + ReadAll(tail));
  };
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool settlesSome;  // stops only after some of the sound was analysed
  };
  const std::vector<Case> cases{
      {"missing.wav", [](auto&) {}, false},
      {"random bytes.mp3", [&](auto& p) { WriteBytes(p, noise); }, false},
      {"cut inside the header.wav", [&](auto& p) { WriteBytes(p, good.substr(0, 30)); }, false},
      {"last chunk cut short.wav", [&](auto& p) { WriteBytes(p, WithLastChunkCutShort(good)); }, false},
      {"directory.wav", [](auto& p) { std::filesystem::create_directory(p); }, false},
      {"pipe nobody writes.wav", [](auto& p) { mkfifo(p.c_str(), 0600); }, false},
      {"rate changes midway.mp3", joinedRates, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.File(c.name);
    c.make(path);
    GstPauseAnalysis analysis;
    std::shared_ptr<const PauseMap> map;
    ASSERT_NO_THROW(map = analysis.Start(path));
    ASSERT_TRUE(WaitUntil([&] { return ThreadLetGo(map); }, kAnalysisBoundMs));
    if (c.settlesSome) {
      EXPECT_GT(map->SettledMs(), 0);
      EXPECT_LT(map->SettledMs(), kPeriods * kPeriodMs - 20'000);
    } else {
      EXPECT_EQ(map->SettledMs(), 0);
      EXPECT_TRUE(map->BeginningIn(0, kPeriods * kPeriodMs).empty());
    }
  }
}

// How a thread is scheduled: its policy and its nice value.
struct Scheduling {
  int policy = -1;
  int nice = -1;
  bool operator==(const Scheduling&) const = default;
};

Scheduling OfThisThread() {
  return {sched_getscheduler(0), getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))};
}

void RecordScheduling(GstElement*, GstBuffer*, GstPad*, gpointer scheduling) {
  *static_cast<Scheduling*>(scheduling) = OfThisThread();
}

// How a plain pipeline's streaming thread is scheduled.
Scheduling OfAPipelinesThread() {
  GstElement* pipeline =
      gst_parse_launch("audiotestsrc num-buffers=3 ! fakesink name=sink signal-handoffs=true", nullptr);
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
  Scheduling scheduling;
  g_signal_connect(sink, "handoff", G_CALLBACK(RecordScheduling), &scheduling);
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(pipeline);
  gst_message_unref(gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND, GST_MESSAGE_EOS));
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(bus);
  gst_object_unref(sink);
  gst_object_unref(pipeline);
  return scheduling;
}

// GLib's shared threads take their scheduling from the thread that made the
// first shared pool of the process. In a fresh process whose first pipeline
// is an analysis, the pipelines that play must still be scheduled as the
// rest of the program is.
TEST_F(PauseAnalysisTest, PipelinesAfterAnAnalysisAreScheduledAsTheProgramIs) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string wav = BurstWav("first.wav", 4, 48000, 1);
  EXPECT_EXIT(
      {
        const Scheduling normal = OfThisThread();
        GstPauseAnalysis analysis;
        const std::shared_ptr<const PauseMap> map = analysis.Start(wav);
        WaitUntil([&] { return ThreadLetGo(map); }, kAnalysisBoundMs);
        const Scheduling pipeline = OfAPipelinesThread();
        std::fprintf(stderr, "policy %d nice %d, where the program's is %d nice %d\n", pipeline.policy,
                     pipeline.nice, normal.policy, normal.nice);
        std::_Exit(pipeline == normal ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mirelda::test
