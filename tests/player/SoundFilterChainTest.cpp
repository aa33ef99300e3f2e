// Which elements each combination of sound choices puts in the player's
// chain, in which order; and that every such chain builds.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "player/GstInit.h"
#include "player/GstMake.h"
#include "player/Leveller.h"
#include "player/SoundFilterBin.h"
#include "player/SoundFilterChain.h"
#include "tests/player/SoundFiles.h"
#include "tests/support/WavHeader.h"

namespace mirelda {
namespace {

SoundChoices Choices(int louderDb, bool evenOut, NoiseReduction noise, ChannelChoice channels, int stepBack = 0) {
  SoundChoices choices;
  choices.louderDb = louderDb;
  choices.evenOut = evenOut;
  choices.noise = noise;
  choices.channels = channels;
  choices.stepBackSeconds = stepBack;
  return choices;
}

// One channel alone, and both ears at the end.
constexpr const char* kLeft =
    "audioconvert ! audio/x-raw,channels=2 ! audioconvert mix-matrix=\"<<(float)1.0, (float)0.0>>\" ! "
    "audio/x-raw,channels=1";
constexpr const char* kRight =
    "audioconvert ! audio/x-raw,channels=2 ! audioconvert mix-matrix=\"<<(float)0.0, (float)1.0>>\" ! "
    "audio/x-raw,channels=1";
constexpr const char* kBothEars = "audioconvert ! capsfilter caps=audio/x-raw,channels=2";
constexpr const char* kNoiseReduction =
    "audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=48000 ! "
    "webrtcdsp echo-cancel=false high-pass-filter=false gain-control=false noise-suppression=true "
    "noise-suppression-level=";
constexpr const char* kJoined = " ! audiobuffersplit output-buffer-duration=1/25";
constexpr const char* kLouder12 =
    "audioconvert ! audio/x-raw,format=F32LE ! volume volume=3.981072 ! "
    "audiodynamic mode=compressor characteristics=hard-knee threshold=0.50 ratio=0.129271";
// The limiter leaves room for the leveller's most boost, 20 dB.
constexpr const char* kEvenOut =
    "audioconvert ! audio/x-raw,format=F32LE ! volume name=leveller ! "
    "audiodynamic mode=compressor characteristics=hard-knee threshold=0.50 ratio=0.047368";

struct ChainCase {
  const char* name;
  SoundChoices choices;
  std::string chain;
};

TEST(SoundFilterChain, HoldsTheChosenElementsInOrder) {
  const std::string moderate = std::string(kNoiseReduction) + "moderate" + kJoined;
  const std::string strong = std::string(kNoiseReduction) + "very-high" + kJoined;
  const ChainCase cases[] = {
      // The step back is the playback logic's, not a filter.
      {"all off", Choices(0, false, NoiseReduction::Off, ChannelChoice::Both, 5), ""},
      {"louder 12 dB", Choices(12, false, NoiseReduction::Off, ChannelChoice::Both), kLouder12},
      {"louder 1 dB", Choices(1, false, NoiseReduction::Off, ChannelChoice::Both),
       "audioconvert ! audio/x-raw,format=F32LE ! volume volume=1.122018 ! "
       "audiodynamic mode=compressor characteristics=hard-knee threshold=0.50 ratio=0.723451"},
      {"louder 20 dB", Choices(20, false, NoiseReduction::Off, ChannelChoice::Both),
       "audioconvert ! audio/x-raw,format=F32LE ! volume volume=10.000000 ! "
       "audiodynamic mode=compressor characteristics=hard-knee threshold=0.50 ratio=0.047368"},
      {"left", Choices(0, false, NoiseReduction::Off, ChannelChoice::Left), std::string(kLeft) + " ! " + kBothEars},
      {"right", Choices(0, false, NoiseReduction::Off, ChannelChoice::Right), std::string(kRight) + " ! " + kBothEars},
      {"moderate noise", Choices(0, false, NoiseReduction::Moderate, ChannelChoice::Both), moderate},
      {"strong noise", Choices(0, false, NoiseReduction::Strong, ChannelChoice::Both), strong},
      {"even out", Choices(0, true, NoiseReduction::Off, ChannelChoice::Both), kEvenOut},
      // The noise goes before the level is evened, so that it does not set it.
      {"strong noise and even out", Choices(0, true, NoiseReduction::Strong, ChannelChoice::Both),
       strong + " ! " + kEvenOut},
      // The channel first, the boost last, one limiter for both gains, then
      // the one channel on both ears.
      {"everything", Choices(12, true, NoiseReduction::Strong, ChannelChoice::Left),
       std::string(kLeft) + " ! " + strong +
           " ! audioconvert ! audio/x-raw,format=F32LE ! volume name=leveller ! volume volume=3.981072 ! "
           "audiodynamic mode=compressor characteristics=hard-knee threshold=0.50 ratio=0.011447 ! " +
           kBothEars},
      {"right and louder", Choices(12, false, NoiseReduction::Off, ChannelChoice::Right),
       std::string(kRight) + " ! " + kLouder12 + " ! " + kBothEars},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SoundFilterDescription(c.choices), c.chain);
  }
}

// Every element is installed and every property and value is one it takes.
TEST(SoundFilterChain, EveryChainBuilds) {
  EnsureGstreamer();
  for (const NoiseReduction noise : {NoiseReduction::Off, NoiseReduction::Moderate, NoiseReduction::Strong}) {
    for (const ChannelChoice channels : {ChannelChoice::Both, ChannelChoice::Left, ChannelChoice::Right}) {
      const std::string description = SoundFilterDescription(Choices(20, true, noise, channels));
      SCOPED_TRACE(description);
      EXPECT_NO_THROW(ParseBin(description.c_str()));
    }
  }
}

// A quiet voice is raised and a loud one lowered towards one level, within
// the gain's bounds; the gain holds through pauses and moves down faster
// than up.
TEST(LevelFollower, BringsEveryVoiceTowardsOneLevelAndHoldsInPauses) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> heard;  // level in dB, for seconds
    double gainDb;
    double toleranceDb;
  };
  const Case cases[] = {
      {"quiet voice", {{-35, 5}}, 15, 0.1},
      {"very quiet voice: the most boost", {{-60 + 15, 5}, {-45, 5}}, 20, 0.1},
      {"loud voice: the most cut", {{0, 1}}, -10, 0.1},
      {"a pause keeps the gain", {{-35, 5}, {-70, 3}}, 15, 0.1},
      {"down within a quarter of a second", {{-35, 5}, {-10, 0.25}}, -10, 0.5},
      {"up more slowly: not all the way in 0.2 s", {{-10, 5}, {-30, 0.2}}, 4.7, 0.5},
      {"up all the way within two seconds", {{-10, 5}, {-30, 2}}, 10, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelFollower follower;
    for (const auto& [level, seconds] : c.heard)
      for (double t = 0; t < seconds; t += 0.01) follower.GainFor(level, 0.01);
    EXPECT_NEAR(follower.GainDb(), c.gainDb, c.toleranceDb);
  }
}

// Eight seconds of 440 Hz on the left and 880 Hz on the right, at 48 kHz.
void WriteLeftRight(const std::string& path) {
  constexpr int kRate = 48000;
  constexpr std::uint32_t kFrames = 8 * kRate;
  std::ofstream out(path, std::ios::binary);
  testing::WriteWavHeader(out, kRate, 2, kFrames * 4);
  for (std::uint32_t i = 0; i < kFrames; ++i) {
    for (const double hz : {440.0, 880.0}) {
      const auto sample = static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * std::numbers::pi * hz * i / kRate)));
      out.put(static_cast<char>(sample & 0xff));
      out.put(static_cast<char>((sample >> 8) & 0xff));
    }
  }
}

// A stereo WAV file, 440 Hz on the left and 880 Hz on the right, through a
// sound filter bin into an app sink that the test drains.
struct FilterRig {
  GstElement* pipeline = nullptr;
  GstElement* filters = nullptr;
  GstAppSink* sink = nullptr;
  test::TempDir dir;

  explicit FilterRig(const std::string& description) {
    EnsureGstreamer();
    WriteLeftRight(dir.File("left-right.wav"));
    const std::string source = "filesrc location=" + dir.File("left-right.wav") +
                               " ! wavparse ! capsfilter name=before ! appsink name=out sync=false max-buffers=4";
    pipeline = gst_parse_launch(source.c_str(), nullptr);
    filters = MakeSoundFilterBin(description);
    GstElement* before = gst_bin_get_by_name(GST_BIN(pipeline), "before");
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    gst_bin_add(GST_BIN(pipeline), filters);
    gst_element_unlink(before, out);
    gst_element_link_many(before, filters, out, nullptr);
    sink = GST_APP_SINK(out);
    gst_object_unref(before);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
  }
  ~FilterRig() {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
  }

  // The next `count` frames, each side on its own.
  std::vector<std::vector<float>> Take(std::size_t count) {
    std::vector<std::vector<float>> sides(2);
    while (sides[0].size() < count) {
      GstSample* sample = gst_app_sink_try_pull_sample(sink, 2 * GST_SECOND);
      if (!sample) break;
      GstMapInfo map;
      GstBuffer* buffer = gst_sample_get_buffer(sample);
      gst_buffer_map(buffer, &map, GST_MAP_READ);
      const auto* samples = reinterpret_cast<const std::int16_t*>(map.data);
      for (std::size_t i = 0; i + 1 < map.size / 2; i += 2) {
        sides[0].push_back(samples[i] / 32768.0f);
        sides[1].push_back(samples[i + 1] / 32768.0f);
      }
      gst_buffer_unmap(buffer, &map);
      gst_sample_unref(sample);
    }
    return sides;
  }
};

double ToneHz(const std::vector<float>& samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return crossings * 48000.0 / static_cast<double>(samples.size());
}

// The new filters take over in the flowing sound, whichever they replace.
TEST(SoundFilterBin, NewFiltersTakeOverWhileTheSoundFlows) {
  const std::string left = SoundFilterDescription(Choices(0, false, NoiseReduction::Off, ChannelChoice::Left));
  const std::string right = SoundFilterDescription(Choices(0, false, NoiseReduction::Off, ChannelChoice::Right));
  const std::string every = SoundFilterDescription(Choices(6, true, NoiseReduction::Strong, ChannelChoice::Right));
  const std::string louder = SoundFilterDescription(Choices(6, false, NoiseReduction::Off, ChannelChoice::Both));
  FilterRig rig(left);
  struct Step {
    const char* name;
    std::string description;
    double leftHz;
    double rightHz;
  };
  const Step steps[] = {
      {"left only", left, 440, 440},
      {"right only", right, 880, 880},
      {"nothing", "", 440, 880},
      {"every filter, right", every, 880, 880},
      {"left again", left, 440, 440},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ReplaceSoundFilters(rig.filters, step.description);
    rig.Take(24000);  // what was on its way
    const auto sides = rig.Take(9600);
    EXPECT_NEAR(ToneHz(sides[0]), step.leftHz, 10);
    EXPECT_NEAR(ToneHz(sides[1]), step.rightHz, 10);
  }
}

}  // namespace
}  // namespace mirelda
