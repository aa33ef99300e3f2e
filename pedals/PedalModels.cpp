/*
 * Finds a table entry by its USB ids; the pointer stays valid until the program ends.
 */
#include "pedals/PedalModels.h"

namespace mirelda {

const PedalModel* FindPedalModel(std::uint16_t vendor, std::uint16_t product) {
  for (const PedalModel& model : kPedalModels) {
    if (model.vendor == vendor && model.product == product) return &model;
  }
  return nullptr;
}

}  // namespace mirelda
