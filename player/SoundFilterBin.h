#pragma once

#include <gst/gst.h>

#include <string>

namespace mirelda {

// A bin that filters the sound by a pipeline description and takes a new
// one while the sound flows: the next data that reaches it waits a moment
// at its input while the old elements go and the new ones take their place,
// so the sound goes on with no more than the few milliseconds the old
// elements held. What leaves the bin keeps the form it had, so the sound
// output never has to start its stream anew. An empty description passes
// the sound through. Throws mirelda::Error when the description cannot be
// built.
GstElement* MakeSoundFilterBin(const std::string& description);
void ReplaceSoundFilters(GstElement* bin, const std::string& description);
// Why the last replacement could not be made where the sound flows (the old
// filters then play on), once; empty when it was made.
std::string TakeSoundFilterFailure(GstElement* bin);

}  // namespace mirelda
