/*
 * Chooses how to measure by the factory name of the parser element. MP3 goes through a scan whose
 * result also gives the parser its seek points; AAC, AC-3 and AMR files are mapped into memory,
 * their samples counted and turned into nanoseconds. Any step that fails gives an empty result, on
 * which the player asks the pipeline for its duration instead.
 */
#include "player/BareStreamLength.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>

#include "player/FrameWalk.h"
#include "player/LeadingTag.h"
#include "player/Mp3Scan.h"
#include "player/Mp3SeekPoints.h"

namespace mirelda {
namespace {

// An element that no factory made matches no name.
bool Named(GstElement* element, const char* factoryName) {
  GstElementFactory* factory = gst_element_get_factory(element);
  return factory && std::strcmp(GST_OBJECT_NAME(factory), factoryName) == 0;
}

std::optional<std::int64_t> Mp3LengthNs(GstElement* parser, const std::string& path) {
  const std::optional<Mp3Scan> scan = ScanMp3(path);
  if (!scan) return std::nullopt;
  AddSeekPoints(parser, *scan, path);
  return scan->lengthNs;
}

struct MappedFileUnref {
  void operator()(GMappedFile* file) const { g_mapped_file_unref(file); }
};

std::optional<std::int64_t> WalkedLengthNs(BareCodec codec, const std::string& path) {
  struct stat info {};
  // Only a plain file can be read through without taking data from a pipe.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::unique_ptr<GMappedFile, MappedFileUnref> file(g_mapped_file_new(path.c_str(), FALSE, nullptr));
  // An empty file maps without error but has null contents, so it ends here too.
  if (!file || !g_mapped_file_get_contents(file.get())) return std::nullopt;
  // The span only borrows the mapping, so `file` has to live until the count is done.
  std::span<const unsigned char> bytes(
      reinterpret_cast<const unsigned char*>(g_mapped_file_get_contents(file.get())),
      g_mapped_file_get_length(file.get()));
  // GStreamer's tag reader takes a leading ID3v2 tag off before the parser.
  bytes = bytes.subspan(std::min<std::size_t>(bytes.size(), LeadingId3v2Bytes(bytes)));
  const std::optional<FrameCount> count = CountFrames(codec, bytes);
  if (!count) return std::nullopt;
  // 441000 samples at 44100 Hz give 10000000000 ns. The scaling keeps the product from overflowing
  // 64 bits, and CountFrames never returns a rate of 0.
  return static_cast<std::int64_t>(gst_util_uint64_scale(static_cast<guint64>(count->samples),
                                                         GST_SECOND, static_cast<guint64>(count->rate)));
}

}  // namespace

std::optional<std::int64_t> BareStreamLengthNs(GstElement* parser, const std::string& path) {
  if (Named(parser, "mpegaudioparse")) return Mp3LengthNs(parser, path);
  if (Named(parser, "aacparse")) return WalkedLengthNs(BareCodec::Adts, path);
  if (Named(parser, "ac3parse")) return WalkedLengthNs(BareCodec::Ac3, path);
  if (Named(parser, "amrparse")) return WalkedLengthNs(BareCodec::Amr, path);
  return std::nullopt;
}

}  // namespace mirelda
