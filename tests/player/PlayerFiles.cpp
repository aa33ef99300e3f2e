/*
 * Makes a format's noise file on the first request and hands out its path from a map, whose
 * references stay valid as later formats are added.
 */
#include "tests/player/PlayerFiles.h"

namespace mirelda::test {

PlayerFiles& PlayerFiles::Get() {
  static PlayerFiles files;
  return files;
}

const std::string& PlayerFiles::Of(const std::string& formatName) {
  auto found = made_.find(formatName);
  if (found != made_.end()) return found->second;
  const SoundFormat& format = FormatNamed(formatName);
  const std::string path = dir_.File(format.name + format.extension);
  MakeNoiseFile(path, format, kSeconds);
  return made_.emplace(formatName, path).first->second;
}

}  // namespace mirelda::test
