#pragma once

class QObject;

namespace mirelda {

class Memo;

// With MIRELDA_BENCH_MARKS set, the moments a benchmark times from outside
// the program are written to standard error as they happen, one line each:
// "mirelda-mark text-painted" once the text area has painted its first
// text, "mirelda-mark text-whole" each time a text that went in behind its
// first screen is all in. Without it, nothing is watched.
void WatchBenchMarks(Memo& memo);

}  // namespace mirelda
