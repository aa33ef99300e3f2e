#pragma once

namespace mirelda {

// Initialises GStreamer on first use, once per process; start-up does not
// pay for loading the plugin registry. Throws mirelda::Error if it fails.
void EnsureGstreamer();

}  // namespace mirelda
