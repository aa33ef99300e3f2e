/*
 * Nests two iterator searches, elements at any depth and then each one's pads, and stops at the
 * first started task.
 */
#include "player/StreamingThreads.h"

namespace mirelda {
namespace {

// Comparison functions for gst_iterator_find_custom: 0 means found. The
// iterators restart by themselves when the bin changes under them.
gint PadTaskRuns(gconstpointer item, gconstpointer) {
  auto* pad = GST_PAD(g_value_get_object(static_cast<const GValue*>(item)));
  // A pad without a task reports stopped, and a paused task counts as not running too.
  return gst_pad_get_task_state(pad) == GST_TASK_STARTED ? 0 : 1;
}

gint ElementTaskRuns(gconstpointer item, gconstpointer) {
  auto* element = GST_ELEMENT(g_value_get_object(static_cast<const GValue*>(item)));
  GstIterator* pads = gst_element_iterate_pads(element);
  GValue found = G_VALUE_INIT;
  const gboolean runs = gst_iterator_find_custom(pads, PadTaskRuns, &found, nullptr);
  // Only a match fills the value, which then holds a reference to the pad that has to be released
  // here.
  if (runs) g_value_unset(&found);
  gst_iterator_free(pads);
  return runs ? 0 : 1;
}

}  // namespace

bool AnyStreamingThreadRuns(GstElement* bin) {
  GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
  GValue found = G_VALUE_INIT;
  const gboolean runs = gst_iterator_find_custom(elements, ElementTaskRuns, &found, nullptr);
  if (runs) g_value_unset(&found);
  gst_iterator_free(elements);
  return runs;
}

}  // namespace mirelda
