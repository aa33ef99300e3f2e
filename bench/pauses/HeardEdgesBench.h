#pragma once

namespace mirelda::bench {

// Plays recordings of spoken sentences with known pauses, short ones and
// long ones, through the private sound server in fragments, as the window
// does, with fragments at pauses and, as the anchor, by the clock alone;
// prints how many of the heard starts and ends of the plays fall in a
// pause, and how far a replay is heard from its first play.
void MeasureHeardEdges();

}  // namespace mirelda::bench
