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
  // How a file is kept in the archive. Stored is for a file that readers
  // look for at a fixed place without unzipping (an OpenDocument's mimetype).
  enum class Method { Compressed, Stored };

  explicit MemoryZip(std::string what);
  ~MemoryZip();
  MemoryZip(const MemoryZip&) = delete;
  MemoryZip& operator=(const MemoryZip&) = delete;

  // Adds a file after those added before, or replaces one of that name;
  // `content` must live until Close.
  void Add(const char* name, std::string_view content, Method method = Method::Compressed);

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
