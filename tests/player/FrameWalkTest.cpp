// Counting the frames of bare streams, on streams built here byte by byte:
// a frame size read wrongly puts the walk off its frames, and then every
// later frame drops out of the count.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/FrameWalk.h"

namespace mirelda {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes& operator+=(Bytes& stream, const Bytes& more) {
  stream.insert(stream.end(), more.begin(), more.end());
  return stream;
}

Bytes Padded(Bytes header, std::size_t size) {
  header.resize(size, 0);
  return header;
}

// An AAC frame in ADTS of `size` bytes, 44.1 kHz mono.
Bytes Adts(std::size_t size, int blocks = 1, bool checksum = false) {
  const auto length = static_cast<unsigned>(size);
  return Padded({0xFF, static_cast<unsigned char>(checksum ? 0xF0 : 0xF1), (1 << 6) | (4 << 2),
                 static_cast<unsigned char>((1 << 6) | ((length >> 11) & 3)),
                 static_cast<unsigned char>(length >> 3),
                 static_cast<unsigned char>(((length & 7) << 5) | 0x1F),
                 static_cast<unsigned char>(0xFC | (blocks - 1))},
                size);
}

// An AC-3 frame; its size follows from the rate code and the size code.
Bytes Ac3(unsigned rateCode, unsigned sizeCode, std::size_t size) {
  return Padded({0x0B, 0x77, 0, 0, static_cast<unsigned char>((rateCode << 6) | sizeCode), 8 << 3},
                size);
}

// An E-AC-3 frame of `words` 16-bit words at 48 kHz, with 6 blocks of 256
// samples.
Bytes Eac3(unsigned streamType, unsigned substream, unsigned words) {
  return Padded({0x0B, 0x77,
                 static_cast<unsigned char>((streamType << 6) | (substream << 3) | ((words - 1) >> 8)),
                 static_cast<unsigned char>(words - 1), 3 << 4, 16 << 3},
                2 * words);
}

Bytes Amr(unsigned frameType, std::size_t size) {
  return Padded({static_cast<unsigned char>((frameType << 3) | 0x04)}, size);
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct Case {
  const char* what;
  BareCodec codec;
  Bytes stream;
  std::optional<FrameCount> expected;
};

std::vector<Case> Cases() {
  Bytes adts = Adts(200);
  adts += Adts(310, 2, true);
  adts += Bytes(37, 0x55);  // damage
  adts += Adts(150);
  Bytes cut = Adts(300);
  cut.resize(100);
  adts += cut;

  // 64 kbit/s at 44.1 kHz: 139 words, or 140 with the odd size code.
  Bytes ac3 = Ac3(1, 8, 278);
  ac3 += Ac3(1, 9, 280);
  ac3 += Ac3(1, 9, 280);
  ac3 += Ac3(1, 8, 278);
  Bytes ac3At32k = Ac3(2, 8, 384);  // 64 kbit/s at 32 kHz: 192 words
  ac3At32k += Ac3(2, 8, 384);

  Bytes eac3 = Eac3(0, 0, 300);
  eac3 += Eac3(1, 0, 120);  // more channels of the same time
  eac3 += Eac3(0, 0, 310);
  eac3 += Eac3(1, 0, 100);

  Bytes amrWb = Text("#!AMR-WB\n");
  amrWb += Amr(8, 61);
  amrWb += Amr(9, 6);   // silence descriptor
  amrWb += Amr(15, 1);  // no data
  Bytes amrNb = Text("#!AMR\n");
  amrNb += Amr(7, 32);
  amrNb += Amr(0, 13);

  return {
      {"ADTS with a checksum, two blocks, damage and a cut", BareCodec::Adts, adts,
       FrameCount{4 * 1024, 44100}},
      {"AC-3 at 44.1 kHz, odd and even size codes", BareCodec::Ac3, ac3, FrameCount{4 * 1536, 44100}},
      {"AC-3 at 32 kHz", BareCodec::Ac3, ac3At32k, FrameCount{2 * 1536, 32000}},
      {"E-AC-3 with a dependent substream", BareCodec::Ac3, eac3, FrameCount{2 * 1536, 48000}},
      {"AMR-WB", BareCodec::Amr, amrWb, FrameCount{3 * 320, 16000}},
      {"AMR-NB", BareCodec::Amr, amrNb, FrameCount{2 * 160, 8000}},
      {"AMR frames without the magic", BareCodec::Amr, Amr(7, 32), std::nullopt},
      {"text", BareCodec::Adts, Text("Dear diary, no sound in here."), std::nullopt},
      {"nothing", BareCodec::Ac3, {}, std::nullopt},
  };
}

TEST(FrameWalkTest, CountsTheSamplesOfWholeFrames) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const std::optional<FrameCount> count = CountFrames(c.codec, c.stream);
    ASSERT_EQ(count.has_value(), c.expected.has_value());
    if (!count) continue;
    EXPECT_EQ(count->samples, c.expected->samples);
    EXPECT_EQ(count->rate, c.expected->rate);
  }
}

}  // namespace
}  // namespace mirelda
