#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mirelda::test {

// One way to encode a sound file with GStreamer's own encoders.
struct SoundFormat {
  std::string name;       // also the file's stem
  std::string extension;  // with the dot
  std::string encoder;    // elements between raw audio and the file sink
  // Done to the encoded file of `samples` samples, when the encoder alone
  // cannot make it.
  std::function<void(const std::string& path, long samples)> finish;
};

// Every format the player promises, including VBR MP3 with and without a
// Xing header, behind a large ID3v2 tag, and with a LAME tag for gapless
// playback.
const std::vector<SoundFormat>& SoundFormats();
const SoundFormat& FormatNamed(const std::string& name);

// Writes `seconds` of pink noise at 48 kHz mono. Noise never repeats, so
// any stretch of it tells where in the file it came from.
void MakeNoiseFile(const std::string& path, const SoundFormat& format, int seconds);

// Runs a complete pipeline to its end; its file sink must be named "out" and
// gets `path` as its location. Throws std::runtime_error on failure.
void RunToEnd(const std::string& description, const std::string& path);

// Decodes a whole file, from its start without any seek, to mono float at
// 48 kHz; each sample sits at the index of its timestamp.
std::vector<float> DecodeWhole(const std::string& path);
// The same, of the sound's first `seconds` only (give or take a buffer): a
// long recording decoded whole would not fit in memory.
std::vector<float> DecodeStart(const std::string& path, double seconds);

// Where the sound ends when decoded from its start without any seek, in
// milliseconds: the length a player must report.
double DecodedLengthMs(const std::string& path);

// Where `excerpt` best matches `reference`, searched `radius` samples either
// side of `expected` (normalised cross-correlation).
long Locate(const std::vector<float>& reference, const std::vector<float>& excerpt, long expected,
            long radius);

// A directory under /tmp that is removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace mirelda::test
