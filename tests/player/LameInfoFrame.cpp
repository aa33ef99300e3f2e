/*
 * Makes an MP3 gapless by writing one extra frame in front of it that tells players how many
 * samples to trim at both ends. The existing frames are counted first, because the padding follows
 * from their number. The file is read and checked in full before it is opened for writing, so an
 * exception from those checks leaves it unchanged.
 */
#include "tests/player/LameInfoFrame.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace mirelda::test {
namespace {

constexpr long kSamplesPerFrame = 1152;
constexpr long kEncoderDelay = 576;
// 128 kbit/s at 48 kHz: a 384-byte frame, room for the Xing fields and the
// LAME tag after them.
constexpr std::array<unsigned char, 4> kInfoHeader{0xFF, 0xFB, 0x94, 0xC4};
// Must agree with the header above, since a decoder finds the next frame by it: 144'000 * 128 /
// 48'000 = 384.
constexpr std::size_t kInfoBytes = 384;
// Where the Xing fields start in a mono MPEG-1 frame: after the header and
// 17 bytes of side information.
constexpr std::size_t kXingAt = 4 + 17;

// Hops from header to header, so the data must begin with a frame; a tag in front makes it throw.
long CountFrames(const std::vector<unsigned char>& mp3) {
  static constexpr std::array<long, 15> kKbps{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static constexpr std::array<long, 3> kRates{44100, 48000, 32000};
  long frames = 0;
  for (std::size_t at = 0; at + 4 <= mp3.size(); ++frames) {
    // The mask drops the lowest bit, which tells whether a checksum follows; both kinds pass.
    if (mp3[at] != 0xFF || (mp3[at + 1] & 0xFE) != 0xFA) throw std::runtime_error("not MPEG-1 layer III");
    const unsigned bitrate = mp3[at + 2] >> 4;
    const unsigned rate = (mp3[at + 2] >> 2) & 3;
    if (bitrate == 0 || bitrate >= kKbps.size() || rate >= kRates.size())
      throw std::runtime_error("unexpected MPEG frame header");
    // At 128 kbit/s and 44.1 kHz this gives 417 bytes, or 418 with the padding bit set.
    at += static_cast<std::size_t>(144'000 * kKbps[bitrate] / kRates[rate] + ((mp3[at + 2] >> 1) & 1));
  }
  return frames;
}

void PutBigEndian32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

}  // namespace

void PrependLameInfoFrame(const std::string& path, long samples) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> mp3{std::istreambuf_iterator<char>(in), {}};
  const long frames = CountFrames(mp3);
  // For 48000 samples in 43 frames: 49536 - 576 - 48000 = 960.
  const long padding = frames * kSamplesPerFrame - kEncoderDelay - samples;
  if (padding < 0 || padding > 0xFFF) throw std::runtime_error("the frames do not fit the samples");

  std::vector<unsigned char> info(kInfoBytes, 0);
  std::copy(kInfoHeader.begin(), kInfoHeader.end(), info.begin());
  const std::array<unsigned char, 4> tag{'I', 'n', 'f', 'o'};
  std::copy(tag.begin(), tag.end(), info.begin() + kXingAt);
  PutBigEndian32(info, kXingAt + 4, 0x0F);  // frames, bytes, table of contents, quality
  // The frame count leaves out this info frame, while the byte count below includes it.
  PutBigEndian32(info, kXingAt + 8, static_cast<std::uint32_t>(frames));
  PutBigEndian32(info, kXingAt + 12, static_cast<std::uint32_t>(mp3.size() + kInfoBytes));
  // Entries are file positions in 256ths, so 50 percent gives 128; a straight line suits a
  // constant bit rate.
  for (int percent = 0; percent < 100; ++percent)
    info[kXingAt + 16 + percent] = static_cast<unsigned char>(percent * 256 / 100);
  // Tag, flags and the two counts take 16 bytes, the table 100 and the quality, left at zero, 4.
  const std::size_t lame = kXingAt + 120;
  const std::array<unsigned char, 9> version{'L', 'A', 'M', 'E', '3', '.', '1', '0', '0'};
  std::copy(version.begin(), version.end(), info.begin() + lame);
  // Twelve bits of delay, then twelve of padding, 21 bytes into the tag.
  info[lame + 21] = static_cast<unsigned char>(kEncoderDelay >> 4);
  // This byte is shared: a delay of 576 (0x240) and a padding of 960 (0x3C0) give 24 03 C0.
  info[lame + 22] = static_cast<unsigned char>(((kEncoderDelay & 0x0F) << 4) | (padding >> 8));
  info[lame + 23] = static_cast<unsigned char>(padding & 0xFF);

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(info.data()), static_cast<std::streamsize>(info.size()));
  out.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
}

}  // namespace mirelda::test
