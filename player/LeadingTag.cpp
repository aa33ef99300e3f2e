/*
 * Reads at most a file's first ten bytes and has GStreamer's tag library work out the tag's length
 * from them.
 */
#include "player/LeadingTag.h"

#include <gst/tag/tag.h>

#include <array>
#include <fstream>

namespace mirelda {

std::size_t LeadingId3v2Bytes(std::span<const unsigned char> start) {
  // The tag's header (10 bytes) holds its size.
  constexpr std::size_t kHeaderBytes = 10;
  if (start.size() < kHeaderBytes) return 0;
  GstBuffer* header = gst_buffer_new_memdup(start.data(), kHeaderBytes);
  // The result includes the header: size bytes 0, 0, 2, 1 carry seven bits each, 2 * 128 + 1 =
  // 257, giving 267 without a footer.
  const guint size = gst_tag_get_id3v2_tag_size(header);
  gst_buffer_unref(header);
  return size;
}

std::size_t LeadingId3v2Bytes(const std::string& path) {
  std::array<char, 10> head{};
  std::ifstream file(path, std::ios::binary);
  file.read(head.data(), head.size());
  // A file that cannot be opened gives a count of 0, and so a size of 0.
  return LeadingId3v2Bytes(std::span(reinterpret_cast<const unsigned char*>(head.data()),
                                     static_cast<std::size_t>(file.gcount())));
}

}  // namespace mirelda
