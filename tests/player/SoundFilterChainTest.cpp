// Which elements each combination of sound choices puts in the player's
// chain, in which order; and that every such chain builds.
#include <gtest/gtest.h>

#include <string>

#include "player/GstInit.h"
#include "player/GstMake.h"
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

}  // namespace
}  // namespace mirelda
