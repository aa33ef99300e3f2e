#pragma once

#include <string>

namespace mirelda::test {

// Puts an "Info" frame with a LAME tag in front of the MPEG-1 layer III
// frames of 48 kHz mono in `path` (lamemp3enc writes none), as the lame
// command does: it declares the encoder's delay (576 samples) and the padding
// at the end, so players trim both and the file plays exactly `samples`
// samples ("gapless").
void PrependLameInfoFrame(const std::string& path, long samples);

}  // namespace mirelda::test
