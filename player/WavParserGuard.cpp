/*
 * Puts a buffer probe on the src pad of each wavparse element the handler is given; the probe
 * turns an empty buffer into an error message and a failed flow.
 */
#include "player/WavParserGuard.h"

#include <cstring>

#include "player/GstHandles.h"

namespace mirelda {
namespace {

GstPadProbeReturn FailOnEmptyBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer) {
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (!buffer || gst_buffer_get_size(buffer) > 0) return GST_PAD_PROBE_OK;
  if (gsthandles::ElementPtr parser{gst_pad_get_parent_element(pad)}) {
    GST_ELEMENT_ERROR(parser.get(), STREAM, DEMUX,
                      ("The sound file is damaged: its sound data cannot be found"), (nullptr));
  }
  // HANDLED leaves the buffer to the probe, so it is released here, and the parser's push returns
  // the error set below.
  gst_buffer_unref(buffer);
  GST_PAD_PROBE_INFO_FLOW_RETURN(info) = GST_FLOW_ERROR;
  return GST_PAD_PROBE_HANDLED;
}

}  // namespace

void FailWavParserThatLosesItsPlace(GstBin*, GstBin*, GstElement* element, gpointer) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (!factory || std::strcmp(GST_OBJECT_NAME(factory), "wavparse") != 0) return;
  if (gsthandles::PadPtr output{gst_element_get_static_pad(element, "src")})
    gst_pad_add_probe(output.get(), GST_PAD_PROBE_TYPE_BUFFER, FailOnEmptyBuffer, nullptr, nullptr);
}

}  // namespace mirelda
