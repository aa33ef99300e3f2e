#include "player/Mp3SeekPoints.h"

#include <gst/base/gstbaseparse.h>

#include <cstdint>
#include <optional>

#include "player/GstHandles.h"
#include "player/LeadingTag.h"

namespace mirelda {
namespace {

std::string FactoryOf(GstElement* element) {
  GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
  return factory ? GST_OBJECT_NAME(factory) : "";
}

// How many bytes of the file come before the first byte the parser reads:
// none when it reads the file as typefind found it, the leading ID3v2 tag
// when id3demux takes that off in front of it. Unknown behind any other
// element, and then the parser gets no seek points: jumps stay exact, only
// slower.
std::optional<std::int64_t> BytesBeforeParser(GstElement* parser, const std::string& path) {
  gsthandles::PadPtr input(gst_element_get_static_pad(parser, "sink"));
  gsthandles::PadPtr feeder(input ? gst_pad_get_peer(input.get()) : nullptr);
  gsthandles::ElementPtr upstream(feeder ? gst_pad_get_parent_element(feeder.get()) : nullptr);
  const std::string name = FactoryOf(upstream.get());
  if (name == "typefind") return 0;
  if (name == "id3demux") return static_cast<std::int64_t>(LeadingId3v2Bytes(path));
  return std::nullopt;
}

}  // namespace

void AddSeekPoints(GstElement* parser, const Mp3Scan& scan, const std::string& path) {
  if (!GST_IS_BASE_PARSE(parser) || scan.rate <= 0 || scan.samplesPerFrame <= 0) return;
  const std::optional<std::int64_t> skipped = BytesBeforeParser(parser, path);
  if (!skipped) return;
  // The parser stamps frame n with n times this duration, rounded down as
  // here, and derives the gapless trimming from that stamp, so the seek
  // points carry the same value.
  const GstClockTime frameDuration =
      gst_util_uint64_scale(GST_SECOND, static_cast<guint64>(scan.samplesPerFrame),
                            static_cast<guint64>(scan.rate));
  // The parser's thread may still be reading ahead meanwhile: the index has
  // a lock of its own, and of the rest the parser only reads where the last
  // entry lies, to skip adding entries of its own that it has no need of.
  auto* base = GST_BASE_PARSE(parser);
  for (std::size_t i = 0; i < scan.frameOffsets.size(); ++i) {
    const std::int64_t offset = scan.frameOffsets[i] - *skipped;
    if (offset < 0) continue;
    const auto frame = static_cast<guint64>(i) * static_cast<guint64>(scan.framesPerOffset);
    gst_base_parse_add_index_entry(base, static_cast<guint64>(offset), frame * frameDuration, TRUE,
                                   TRUE);
  }
}

}  // namespace mirelda
