#include "player/GstInit.h"

#include <gst/gst.h>

#include <mutex>
#include <string>

#include "common/Error.h"
#include "player/GstHandles.h"

namespace mirelda {

void EnsureGstreamer() {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    GError* raw = nullptr;
    if (!gst_init_check(nullptr, nullptr, &raw)) {
      gsthandles::ErrorPtr error(raw);
      failure = error && error->message && *error->message ? error->message
                                                            : "Unknown error code";
    }
  });
  if (!failure.empty()) throw Error(failure);
}

}  // namespace mirelda
