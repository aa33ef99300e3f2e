#pragma once

#include <string>
#include <string_view>

#include "transcript/export/ExportProgress.h"

struct zip;
struct zip_source;

namespace mirelda {

// A zip archive built in memory with libzip, so that the caller writes the
// file in one piece through its safe writer. Failures throw mirelda::Error
// with `what` ("The Word document") in the message.
class MemoryZip {
 public:
  // A new archive, or one to change made from `existing` bytes, which must
  // live until Close.
  explicit MemoryZip(std::string what, std::string_view existing = {});
  ~MemoryZip();
  MemoryZip(const MemoryZip&) = delete;
  MemoryZip& operator=(const MemoryZip&) = delete;

  // Adds a file, or replaces one of that name; `content` must live until
  // Close.
  void Add(const char* name, std::string_view content);

  // Compresses what was added, with `progress` told as it goes (and free to
  // throw to stop it), and gives the archive's bytes.
  std::string Close(const ExportProgress& progress = {});

 private:
  [[noreturn]] void Fail(const char* reason) const;
  std::string Contents();

  std::string what_;
  zip_source* source_ = nullptr;
  zip* archive_ = nullptr;
};

}  // namespace mirelda
