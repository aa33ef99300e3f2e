#include "player/BareStreamLength.h"

#include <cstring>

#include "player/Mp3Scan.h"
#include "player/Mp3SeekPoints.h"

namespace mirelda {
namespace {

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

}  // namespace

std::optional<std::int64_t> BareStreamLengthNs(GstElement* parser, const std::string& path) {
  if (Named(parser, "mpegaudioparse")) return Mp3LengthNs(parser, path);
  return std::nullopt;
}

}  // namespace mirelda
