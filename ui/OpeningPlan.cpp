/*
 * Sorts file kinds into one sound, one transcript and the rest, in a single pass.
 */
#include "ui/OpeningPlan.h"

namespace mirelda {

OpeningPlan PlanOpening(const std::vector<FileKind>& kinds) {
  OpeningPlan plan;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    std::optional<std::size_t>* place = nullptr;
    if (kinds[i] == FileKind::Sound) place = &plan.sound;
    if (kinds[i] == FileKind::Transcript) place = &plan.transcript;
    // Sound, Sound, Transcript gives sound 0, transcript 2 and leftOver {1}.
    if (place && !*place) {
      *place = i;
    } else {
      plan.leftOver.push_back(i);
    }
  }
  return plan;
}

}  // namespace mirelda
