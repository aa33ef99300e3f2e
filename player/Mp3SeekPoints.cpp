#include "player/Mp3SeekPoints.h"

#include <gst/base/gstbaseparse.h>
#include <gst/tag/tag.h>

#include <cstdint>
#include <fstream>


namespace mirelda {
namespace {

// The parser counts bytes from where the tag reader in front of it starts
// passing data on: after a leading ID3v2 tag, which it measures with this
// same function.
std::int64_t LeadingTagBytes(const std::string& path) {
  char head[10] = {};
  std::ifstream(path, std::ios::binary).read(head, sizeof head);
  GstBuffer* raw = gst_buffer_new_memdup(head, sizeof head);
  const guint size = gst_tag_get_id3v2_tag_size(raw);
  gst_buffer_unref(raw);
  return size;
}

}  // namespace

void AddSeekPoints(GstElement* parser, const Mp3Scan& scan, const std::string& path) {
  if (!GST_IS_BASE_PARSE(parser) || scan.rate <= 0 || scan.samplesPerFrame <= 0) return;
  const std::int64_t skipped = LeadingTagBytes(path);
  // The parser stamps frame n with n times this duration, rounded down as
  // here, and derives the gapless trimming from that stamp, so the seek
  // points carry the same value.
  const GstClockTime frameDuration =
      gst_util_uint64_scale(GST_SECOND, static_cast<guint64>(scan.samplesPerFrame),
                            static_cast<guint64>(scan.rate));
  auto* base = GST_BASE_PARSE(parser);
  for (std::size_t i = 0; i < scan.frameOffsets.size(); ++i) {
    const std::int64_t offset = scan.frameOffsets[i] - skipped;
    if (offset < 0) continue;
    const auto frame = static_cast<guint64>(i) * static_cast<guint64>(scan.framesPerOffset);
    gst_base_parse_add_index_entry(base, static_cast<guint64>(offset), frame * frameDuration, TRUE,
                                   TRUE);
  }
}

}  // namespace mirelda
