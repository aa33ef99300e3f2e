#pragma once

#include <map>
#include <string>

#include "tests/player/SoundFiles.h"

namespace mirelda::test {

// Sound files for the player's tests, made on first request and kept for
// the rest of the test program. Each is kSeconds of noise.
class PlayerFiles {
 public:
  static constexpr int kSeconds = 3;
  static PlayerFiles& Get();
  // The file of the format named so (see SoundFormats()).
  const std::string& Of(const std::string& formatName);
  std::string Scratch(const std::string& name) const { return dir_.File(name); }

 private:
  TempDir dir_;
  std::map<std::string, std::string> made_;
};

}  // namespace mirelda::test
