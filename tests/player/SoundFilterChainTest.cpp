// Which elements each combination of sound choices puts in the player's
// chain, in which order; and that every such chain builds.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "player/GstInit.h"
#include "player/GstMake.h"
#include "player/SoundFilterBin.h"
#include "player/SoundFilterChain.h"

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

constexpr const char* kLeft =
    "audioconvert ! audio/x-raw,channels=2 ! "
    "audioconvert mix-matrix=\"<<(float)1.0, (float)0.0>, <(float)1.0, (float)0.0>>\"";
constexpr const char* kRight =
    "audioconvert ! audio/x-raw,channels=2 ! "
    "audioconvert mix-matrix=\"<<(float)0.0, (float)1.0>, <(float)0.0, (float)1.0>>\"";
constexpr const char* kToVoiceProcessor = "audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=48000 ! ";
constexpr const char* kProcessor = "webrtcdsp echo-cancel=false high-pass-filter=false";
constexpr const char* kEvenOut = " gain-control=true target-level-dbfs=6 compression-gain-db=20 limiter=true";
constexpr const char* kLouder12 =
    "audioconvert ! audio/x-raw,format=F32LE ! volume volume=3.981072 ! "
    "audiodynamic mode=compressor characteristics=hard-knee threshold=0.50 ratio=0.129271";

struct ChainCase {
  const char* name;
  SoundChoices choices;
  std::string chain;
};

TEST(SoundFilterChain, HoldsTheChosenElementsInOrder) {
  const std::string moderate = std::string(kToVoiceProcessor) + kProcessor +
                               " noise-suppression=true noise-suppression-level=moderate gain-control=false";
  const std::string strongEven = std::string(kToVoiceProcessor) + kProcessor +
                                 " noise-suppression=true noise-suppression-level=very-high" + kEvenOut;
  const std::string evenOnly = std::string(kToVoiceProcessor) + kProcessor + " noise-suppression=false" + kEvenOut;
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
      {"left", Choices(0, false, NoiseReduction::Off, ChannelChoice::Left), kLeft},
      {"right", Choices(0, false, NoiseReduction::Off, ChannelChoice::Right), kRight},
      {"moderate noise", Choices(0, false, NoiseReduction::Moderate, ChannelChoice::Both), moderate},
      {"even out only", Choices(0, true, NoiseReduction::Off, ChannelChoice::Both), evenOnly},
      // One voice processor does both.
      {"strong noise and even out", Choices(0, true, NoiseReduction::Strong, ChannelChoice::Both), strongEven},
      // The channel first, the boost last.
      {"everything", Choices(12, true, NoiseReduction::Strong, ChannelChoice::Left),
       std::string(kLeft) + " ! " + strongEven + " ! " + kLouder12},
      {"right and louder", Choices(12, false, NoiseReduction::Off, ChannelChoice::Right),
       std::string(kRight) + " ! " + kLouder12},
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

// Stereo 48 kHz S16 from a test source: 440 Hz on the left, 880 Hz on the
// right, through a sound filter bin into an app sink that the test drains.
struct FilterRig {
  GstElement* pipeline = nullptr;
  GstElement* filters = nullptr;
  GstAppSink* sink = nullptr;

  explicit FilterRig(const std::string& description) {
    EnsureGstreamer();
    pipeline = gst_parse_launch(
        "audiotestsrc freq=440 samplesperbuffer=480 ! audio/x-raw,rate=48000,channels=1 ! i.sink_0 "
        "audiotestsrc freq=880 samplesperbuffer=480 ! audio/x-raw,rate=48000,channels=1 ! i.sink_1 "
        "audiointerleave name=i ! audioconvert ! capsfilter name=before caps=audio/x-raw,format=S16LE,channels=2 ! "
        "appsink name=out sync=false max-buffers=4",
        nullptr);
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
      GstSample* sample = gst_app_sink_pull_sample(sink);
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
    rig.Take(4800);  // what was on its way
    const auto sides = rig.Take(9600);
    EXPECT_NEAR(ToneHz(sides[0]), step.leftHz, 10);
    EXPECT_NEAR(ToneHz(sides[1]), step.rightHz, 10);
  }
}

}  // namespace
}  // namespace mirelda
