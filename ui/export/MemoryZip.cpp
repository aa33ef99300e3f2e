#include "ui/export/MemoryZip.h"

#include <dlfcn.h>
#include <zip.h>

#include <cstdio>
#include <exception>
#include <string>

#include "common/Error.h"

namespace mirelda {

namespace {

// libzip, and OpenSSL's libcrypto that it brings along (a megabyte and a
// half of the program's memory, and the time to load it), are loaded when
// the first document is written, not when the program starts.
#define MIRELDA_ZIP_FUNCTIONS(X)                                                                            \
  X(zip_close) X(zip_discard) X(zip_error_init) X(zip_error_strerror) X(zip_file_add) X(zip_open_from_source) \
  X(zip_register_cancel_callback_with_state) X(zip_register_progress_callback_with_state)                    \
  X(zip_set_file_compression) X(zip_source_buffer) X(zip_source_buffer_create) X(zip_source_close)           \
  X(zip_source_error) X(zip_source_free) X(zip_source_keep) X(zip_source_open) X(zip_source_read)            \
  X(zip_source_seek) X(zip_source_tell) X(zip_strerror)

struct ZipLibrary {
#define MIRELDA_ZIP_MEMBER(name) decltype(&::name) name;
  MIRELDA_ZIP_FUNCTIONS(MIRELDA_ZIP_MEMBER)
#undef MIRELDA_ZIP_MEMBER
};

ZipLibrary LoadZipLibrary() {
  // Never closed: the functions are used until the program ends.
  void* handle = dlopen(MIRELDA_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw Error(std::string("Cannot load ") + MIRELDA_LIBZIP_SONAME + ": " + dlerror());
  ZipLibrary library{};
#define MIRELDA_ZIP_SYMBOL(name)                                                               \
  library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                    \
  if (library.name == nullptr) throw Error(std::string("Cannot load ") + MIRELDA_LIBZIP_SONAME + ": no " #name);
  MIRELDA_ZIP_FUNCTIONS(MIRELDA_ZIP_SYMBOL)
#undef MIRELDA_ZIP_SYMBOL
  return library;
}

// Loaded once, by whichever thread writes the first document.
const ZipLibrary& Zip() {
  static const ZipLibrary library = LoadZipLibrary();
  return library;
}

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
  Zip().zip_error_init(&error);
  source_ = Zip().zip_source_buffer_create(nullptr, 0, 0, &error);
  if (source_ == nullptr) Fail(Zip().zip_error_strerror(&error));
  archive_ = Zip().zip_open_from_source(source_, ZIP_TRUNCATE, &error);
  if (archive_ == nullptr) {
    Zip().zip_source_free(source_);
    source_ = nullptr;
    Fail(Zip().zip_error_strerror(&error));
  }
  Zip().zip_source_keep(source_);  // it holds the bytes once the archive is closed
}

MemoryZip::~MemoryZip() {
  if (archive_ != nullptr) Zip().zip_discard(archive_);
  Zip().zip_source_free(source_);
}

void MemoryZip::Fail(const char* reason) const { throw Error(what_ + " could not be made: " + reason); }

void MemoryZip::Add(const char* name, std::string_view content, Method method) {
  zip_source_t* data = Zip().zip_source_buffer(archive_, content.data(), content.size(), 0);
  if (data == nullptr) Fail(Zip().zip_strerror(archive_));
  const zip_int64_t index = Zip().zip_file_add(archive_, name, data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    Zip().zip_source_free(data);
    Fail(Zip().zip_strerror(archive_));
  }
  const bool stored = method == Method::Stored;
  if (Zip().zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               stored ? 0 : kCompressionLevel) != 0) {
    Fail(Zip().zip_strerror(archive_));
  }
}

std::string MemoryZip::Close(const ExportProgress& progress) {
  ZipProgress state{progress, nullptr};
  Zip().zip_register_progress_callback_with_state(archive_, 0.01, OnZipProgress, nullptr, &state);
  Zip().zip_register_cancel_callback_with_state(archive_, ZipCancelled, nullptr, &state);
  if (Zip().zip_close(archive_) != 0) {
    if (state.stopped) std::rethrow_exception(state.stopped);
    Fail(Zip().zip_strerror(archive_));
  }
  archive_ = nullptr;
  return Contents();
}

std::string MemoryZip::Contents() {
  if (Zip().zip_source_open(source_) != 0) Fail(Zip().zip_error_strerror(Zip().zip_source_error(source_)));
  std::string bytes;
  if (Zip().zip_source_seek(source_, 0, SEEK_END) == 0) {
    const zip_int64_t size = Zip().zip_source_tell(source_);
    if (size > 0 && Zip().zip_source_seek(source_, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<std::size_t>(size));
      if (Zip().zip_source_read(source_, bytes.data(), bytes.size()) != size) bytes.clear();
    }
  }
  Zip().zip_source_close(source_);
  if (bytes.empty()) Fail(Zip().zip_error_strerror(Zip().zip_source_error(source_)));
  return bytes;
}

}  // namespace mirelda
