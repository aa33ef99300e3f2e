#include "player/FrameWalk.h"

#include <array>
#include <cstring>
#include <string_view>

namespace mirelda {
namespace {

struct Frame {
  std::size_t bytes = 0;
  int samples = 0;
  int rate = 0;
};

// ---- AAC in ADTS: a 7-byte header (9 with a checksum) before each frame ----

std::optional<Frame> AdtsFrame(std::span<const unsigned char> at) {
  static constexpr std::array<int, 13> kRates{96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                              22050, 16000, 12000, 11025, 8000,  7350};
  if (at.size() < 7 || at[0] != 0xFF || (at[1] & 0xF6) != 0xF0) return std::nullopt;
  const unsigned rateIndex = (at[2] >> 2) & 0x0F;
  const std::size_t bytes = ((at[3] & 0x03u) << 11) | (at[4] << 3) | (at[5] >> 5);
  const std::size_t headerBytes = (at[1] & 0x01) ? 7 : 9;
  if (rateIndex >= kRates.size() || bytes <= headerBytes) return std::nullopt;
  const int blocks = (at[6] & 0x03) + 1;
  return Frame{bytes, 1024 * blocks, kRates[rateIndex]};
}

// ---- AC-3 and E-AC-3: a sync word, then sizes and rates in a few bits ----

std::optional<Frame> Ac3Frame(std::span<const unsigned char> at) {
  static constexpr std::array<int, 3> kRates{48000, 44100, 32000};
  static constexpr std::array<int, 19> kKbps{32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                             192, 224, 256, 320, 384, 448, 512, 576, 640};
  if (at.size() < 6 || at[0] != 0x0B || at[1] != 0x77) return std::nullopt;
  const int bsid = at[5] >> 3;
  const unsigned fscod = at[4] >> 6;
  if (bsid <= 8) {
    const unsigned frmsizecod = at[4] & 0x3F;
    if (fscod == 3 || frmsizecod / 2 >= kKbps.size()) return std::nullopt;
    // A frame holds 1536 samples, so its size in 16-bit words is the bit
    // rate times 96 000 over the sample rate; at 44.1 kHz the odd codes
    // carry the one word that rounding leaves over.
    const int rate = kRates[fscod];
    const long words = kKbps[frmsizecod / 2] * 96'000L / rate + (rate == 44100 ? (frmsizecod & 1) : 0);
    return Frame{static_cast<std::size_t>(2 * words), 1536, rate};
  }
  if (bsid < 11 || bsid > 16) return std::nullopt;
  // E-AC-3. Only the first independent substream counts: the others carry
  // more channels of the same stretch of time.
  const unsigned streamType = at[2] >> 6;
  const unsigned substream = (at[2] >> 3) & 0x07;
  const std::size_t bytes = 2 * ((((at[2] & 0x07u) << 8) | at[3]) + 1);
  static constexpr std::array<int, 3> kHalfRates{24000, 22050, 16000};
  static constexpr std::array<int, 4> kBlocks{1, 2, 3, 6};
  const bool halfRate = fscod == 3;
  const unsigned rateCode = halfRate ? (at[4] >> 4) & 0x03 : fscod;
  if (streamType == 3 || rateCode == 3) return std::nullopt;
  const int blocks = halfRate ? 6 : kBlocks[(at[4] >> 4) & 0x03];
  const bool counts = streamType != 1 && substream == 0;
  return Frame{bytes, counts ? 256 * blocks : 0, halfRate ? kHalfRates[rateCode] : kRates[rateCode]};
}

// ---- AMR: a one-byte table of contents before each 20 ms frame ----

constexpr std::string_view kAmrNbMagic = "#!AMR\n";
constexpr std::string_view kAmrWbMagic = "#!AMR-WB\n";

// Bytes after the table-of-contents byte, by frame type, as GStreamer's
// AMR parser reads them (-1: no frame of that type exists). Frames that
// carry no speech still stand for 20 ms.
constexpr std::array<int, 16> kAmrNbBytes{12, 13, 15, 17, 19, 20, 26, 31, 5, 0, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 16> kAmrWbBytes{17, 23, 32, 36, 40, 46, 50, 58, 60, 5, -1, -1, -1, -1, 0, 0};

std::optional<Frame> AmrFrame(std::span<const unsigned char> at, bool wideband) {
  if (at.empty() || (at[0] & 0x83) != 0) return std::nullopt;
  const int speech = (wideband ? kAmrWbBytes : kAmrNbBytes)[(at[0] >> 3) & 0x0F];
  if (speech < 0) return std::nullopt;
  return wideband ? Frame{static_cast<std::size_t>(speech) + 1, 320, 16000}
                  : Frame{static_cast<std::size_t>(speech) + 1, 160, 8000};
}

bool StartsWith(std::span<const unsigned char> data, std::string_view magic) {
  return data.size() >= magic.size() && std::memcmp(data.data(), magic.data(), magic.size()) == 0;
}

}  // namespace

std::optional<FrameCount> CountFrames(BareCodec codec, std::span<const unsigned char> stream) {
  bool wideband = false;
  if (codec == BareCodec::Amr) {
    wideband = StartsWith(stream, kAmrWbMagic);
    if (!wideband && !StartsWith(stream, kAmrNbMagic)) return std::nullopt;
    stream = stream.subspan(wideband ? kAmrWbMagic.size() : kAmrNbMagic.size());
  }
  const auto headerAt = [&](std::size_t at) -> std::optional<Frame> {
    const auto rest = stream.subspan(at);
    return codec == BareCodec::Adts  ? AdtsFrame(rest)
           : codec == BareCodec::Ac3 ? Ac3Frame(rest)
                                     : AmrFrame(rest, wideband);
  };
  FrameCount count;
  bool inStep = false;
  for (std::size_t at = 0; at < stream.size();) {
    std::optional<Frame> frame = headerAt(at);
    if (frame && frame->bytes > stream.size() - at) frame.reset();  // cut short
    const std::size_t next = frame ? at + frame->bytes : 0;
    if (frame && (inStep || next == stream.size() || headerAt(next))) {
      if (count.rate == 0) count.rate = frame->rate;
      count.samples += frame->samples;
      at = next;
      inStep = true;
    } else {
      ++at;
      inStep = false;
    }
  }
  if (count.rate == 0) return std::nullopt;
  return count;
}

}  // namespace mirelda
