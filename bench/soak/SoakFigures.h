#pragma once

#include "bench/soak/SoakDay.h"

namespace mirelda::bench {

// The last window of the day beside the first, its anchor: heard jump
// errors, resident memory, descriptors, threads, and any message box.
void PrintSoakFigures(const DayLog& log, const DayPlan& plan);

}  // namespace mirelda::bench
