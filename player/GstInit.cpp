#include "player/GstInit.h"

#include <gst/gst.h>

#include <mutex>
#include <string>

#include "common/Error.h"
#include "player/GstHandles.h"

namespace mirelda {
namespace {

// GStreamer's MP3 decoders all share one rank, so decodebin takes the first
// by name, libav's, whose plugin costs some 100 ms to load on first use. The
// mpg123 decoder is preferred: it is the same library that measures an MP3's
// length, so the time line it produces ends where Length says. A rank set by
// the user in GST_PLUGIN_FEATURE_RANK is left alone.
void PreferMpg123ForMp3() {
  if (g_getenv("GST_PLUGIN_FEATURE_RANK")) return;
  GstPluginFeature* decoder = gst_registry_lookup_feature(gst_registry_get(), "mpg123audiodec");
  if (!decoder) return;
  gst_plugin_feature_set_rank(decoder, GST_RANK_PRIMARY);
  gst_object_unref(decoder);
}

}  // namespace

void EnsureGstreamer() {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    GError* raw = nullptr;
    if (!gst_init_check(nullptr, nullptr, &raw)) {
      gsthandles::ErrorPtr error(raw);
      failure = error && error->message && *error->message ? error->message
                                                            : "Unknown error code";
      return;
    }
    PreferMpg123ForMp3();
  });
  if (!failure.empty()) throw Error(failure);
}

}  // namespace mirelda
