/*
 * Answers questions about a built pipeline by walking its elements and looking at the factory each
 * came from: the name tells a fake sink from a real one, the class string a parser from a demuxer.
 * Both walks reuse one GValue, which is reset after each element and unset at the end.
 */
#include "player/PipelineParts.h"

#include <cstring>

namespace mirelda {
namespace {

bool KlassHas(GstElementFactory* factory, const char* word) {
  const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  return klass && std::strstr(klass, word);
}

}  // namespace

// The system's sink tries the sound server, then the sound devices, and
// takes a silent fake sink when none answers.
bool IsRealSoundOutput(GstElement* audioSink) {
  GstElementFactory* factory = gst_element_get_factory(audioSink);
  if (!factory || std::strcmp(GST_OBJECT_NAME(factory), "autoaudiosink") != 0) return true;
  // Stays false when the bin has no child, so an output that has not been chosen yet counts as
  // silent.
  bool real = false;
  GstIterator* children = gst_bin_iterate_elements(GST_BIN(audioSink));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
    GstElementFactory* chosen = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
    real |= chosen && std::strcmp(GST_OBJECT_NAME(chosen), "fakesink") != 0;
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(children);
  return real;
}

gsthandles::ElementPtr FindBareStreamParser(GstElement* pipeline) {
  gsthandles::ElementPtr parser;
  bool container = false;
  GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline));
  GValue item = G_VALUE_INIT;
  for (bool more = true; more;) {
    switch (gst_iterator_next(elements, &item)) {
      case GST_ITERATOR_OK: {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory && KlassHas(factory, "Parser") && !parser)
          parser.reset(GST_ELEMENT(gst_object_ref(element)));
        // Tag readers (id3demux, apedemux) call themselves demuxers too.
        if (factory) container |= KlassHas(factory, "Demux") && !KlassHas(factory, "Metadata");
        g_value_reset(&item);
        break;
      }
      // The pipeline changed during the walk, which starts over, so what was found until now is
      // dropped: those elements may be gone.
      case GST_ITERATOR_RESYNC:
        gst_iterator_resync(elements);
        parser.reset();
        container = false;
        break;
      default:
        more = false;
        break;
    }
  }
  g_value_unset(&item);
  gst_iterator_free(elements);
  // Decided only after the walk, since a demuxer may turn up later in it than the parser.
  if (container) parser.reset();
  return parser;
}

}  // namespace mirelda
