#include "ui/export/MemoryZip.h"

#include <zip.h>

#include <cstdio>
#include <exception>

#include "common/Error.h"

namespace mirelda {

namespace {

// Fast compression: a transcript's text is long and repetitive, and small
// enough at the lowest level.
constexpr zip_uint32_t kCompressionLevel = 1;

// libzip's progress and cancel callbacks run inside C code, which no
// exception may cross: the progress's exception is kept here and thrown
// again once libzip has given up.
struct ZipProgress {
  ExportProgress progress;
  std::exception_ptr stopped;
};

void OnZipProgress(zip_t*, double fraction, void* state) {
  auto* zipProgress = static_cast<ZipProgress*>(state);
  if (zipProgress->stopped) return;
  try {
    Report(zipProgress->progress, fraction);
  } catch (...) {
    zipProgress->stopped = std::current_exception();
  }
}

int ZipCancelled(zip_t*, void* state) { return static_cast<ZipProgress*>(state)->stopped ? 1 : 0; }

}  // namespace

MemoryZip::MemoryZip(std::string what) : what_(std::move(what)) {
  zip_error_t error;
  zip_error_init(&error);
  source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (source_ == nullptr) Fail(zip_error_strerror(&error));
  archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error);
  if (archive_ == nullptr) {
    zip_source_free(source_);
    source_ = nullptr;
    Fail(zip_error_strerror(&error));
  }
  zip_source_keep(source_);  // it holds the bytes once the archive is closed
}

MemoryZip::~MemoryZip() {
  if (archive_ != nullptr) zip_discard(archive_);
  zip_source_free(source_);
}

void MemoryZip::Fail(const char* reason) const { throw Error(what_ + " could not be made: " + reason); }

void MemoryZip::Add(const char* name, std::string_view content, Method method) {
  zip_source_t* data = zip_source_buffer(archive_, content.data(), content.size(), 0);
  if (data == nullptr) Fail(zip_strerror(archive_));
  const zip_int64_t index = zip_file_add(archive_, name, data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(data);
    Fail(zip_strerror(archive_));
  }
  const bool stored = method == Method::Stored;
  if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               stored ? 0 : kCompressionLevel) != 0) {
    Fail(zip_strerror(archive_));
  }
}

std::string MemoryZip::Close(const ExportProgress& progress) {
  ZipProgress state{progress, nullptr};
  zip_register_progress_callback_with_state(archive_, 0.01, OnZipProgress, nullptr, &state);
  zip_register_cancel_callback_with_state(archive_, ZipCancelled, nullptr, &state);
  if (zip_close(archive_) != 0) {
    if (state.stopped) std::rethrow_exception(state.stopped);
    Fail(zip_strerror(archive_));
  }
  archive_ = nullptr;
  return Contents();
}

std::string MemoryZip::Contents() {
  if (zip_source_open(source_) != 0) Fail(zip_error_strerror(zip_source_error(source_)));
  std::string bytes;
  if (zip_source_seek(source_, 0, SEEK_END) == 0) {
    const zip_int64_t size = zip_source_tell(source_);
    if (size > 0 && zip_source_seek(source_, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<std::size_t>(size));
      if (zip_source_read(source_, bytes.data(), bytes.size()) != size) bytes.clear();
    }
  }
  zip_source_close(source_);
  if (bytes.empty()) Fail(zip_error_strerror(zip_source_error(source_)));
  return bytes;
}

}  // namespace mirelda
