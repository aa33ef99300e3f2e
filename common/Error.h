#pragma once

#include <stdexcept>
#include <string>

namespace mirelda {

// A failure the user is told about. The message is the text shown in the
// error box, before the box adds its closing full stop.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace mirelda
