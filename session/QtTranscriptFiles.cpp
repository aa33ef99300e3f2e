#include "session/QtTranscriptFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#include <algorithm>
#include <future>
#include <cstdint>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "common/Error.h"
#include "session/InPlaceWrite.h"
#include "session/PrivateFolder.h"

namespace mirelda {

namespace {

// Quiet unless QT_LOGGING_RULES asks: nothing here needs the user.
Q_LOGGING_CATEGORY(FilesLog, "mirelda.files", QtWarningMsg)

QString ToQString(const std::string& path) { return QString::fromStdString(path); }

// A day's transcript is read into memory the process has not touched yet,
// and taking it a 4 KiB page at a time costs more than the read itself
// (about 20 ms of a 20 MB open, before the first line shows). Large pages,
// asked for before the first byte is written, take it 2 MiB at a time. Only
// a hint: the read is the same without them.
void AskForLargePages(std::string& bytes) {
#ifdef MADV_HUGEPAGE
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t from = (start + page - 1) / page * page;
  const std::uintptr_t to = (start + bytes.capacity()) / page * page;
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)bytes;
#endif
}

// The file a save of `path` writes, when that file is there and may be
// written but its folder takes no new file beside it.
std::optional<QString> OnlyWritableInPlace(const QString& path) {
  const QFileInfo target(QFileInfo(path).canonicalFilePath());
  if (!target.exists() || !target.isFile() || !target.isWritable()) return std::nullopt;
  if (QFileInfo(target.absolutePath()).isWritable()) return std::nullopt;
  return target.filePath();
}

// The one read ahead, made and taken on the window's thread.
struct ReadAheadJob {
  std::string path;
  std::size_t maxBytes;
  std::future<std::optional<DecodedTranscript>> text;
};
std::optional<ReadAheadJob>& PendingReadAhead() {
  static std::optional<ReadAheadJob> job;
  return job;
}

// The file's bytes, as ReadAll gives them.
std::optional<std::string> ReadNow(const std::string& path, std::size_t maxBytes) {
  QFile file(ToQString(path));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) throw Error("Cannot open file " + path);
  // A regular file's size says at once whether it fits; devices and pipes
  // report no size, so the read itself stops one byte past the limit.
  if (static_cast<std::size_t>(file.size()) > maxBytes) return std::nullopt;
  // One byte more than the limit is enough to tell that a stream is too long.
  const std::size_t limit = maxBytes + 1;
  const std::size_t first = std::min(static_cast<std::size_t>(file.size()) + 1, limit);
  std::string bytes;
  bytes.reserve(first);
  AskForLargePages(bytes);
  bytes.resize(first);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() == limit) break;
      bytes.resize(std::min(bytes.size() * 2, limit));
    }
    const qint64 got = file.read(bytes.data() + filled, static_cast<qint64>(bytes.size() - filled));
    if (got < 0) throw Error("Stream read error");
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}


}  // namespace

void QtTranscriptFiles::ReadAhead(const std::string& path, std::size_t maxBytes) {
  PendingReadAhead() = ReadAheadJob{path, maxBytes, std::async(std::launch::async, [path, maxBytes] {
                                      // Below the window's thread, which has the first screen to make.
                                      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
                                      std::optional<std::string> bytes = ReadNow(path, maxBytes);
                                      return bytes ? std::optional(DecodeTranscript(std::move(*bytes)))
                                                   : std::nullopt;
                                    })};
}

std::optional<std::string> QtTranscriptFiles::ReadAll(const std::string& path, std::size_t maxBytes) {
  return ReadNow(path, maxBytes);
}

// A read ahead that failed is made again here, so that its error is the
// one of a read at this moment.
std::optional<DecodedTranscript> QtTranscriptFiles::ReadText(const std::string& path, std::size_t maxBytes) {
  std::optional<ReadAheadJob>& ahead = PendingReadAhead();
  if (ahead && ahead->path == path && ahead->maxBytes == maxBytes) {
    std::future<std::optional<DecodedTranscript>> text = std::move(ahead->text);
    ahead.reset();
    try {
      return text.get();
    } catch (...) {
    }
  }
  return TranscriptFiles::ReadText(path, maxBytes);
}

QtTranscriptFiles::QtTranscriptFiles(QString previousFolder) : previousFolder_(std::move(previousFolder)) {}

QString QtTranscriptFiles::DefaultPreviousFolder() { return StateFolder(QStringLiteral("previous")); }

void QtTranscriptFiles::WriteAll(const std::string& path, const std::function<void(const PieceSink&)>& write) {
  // QSaveFile follows a symbolic link and replaces its target, so the link
  // stays. Left without commit, by an error here or in `write`, it leaves
  // the old file as it was.
  QSaveFile file(ToQString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    const std::optional<QString> target = OnlyWritableInPlace(ToQString(path));
    if (!target) throw Error("Cannot create file " + path);
    const QString copy = WriteInPlace(*target, previousFolder_, write);
    qCInfo(FilesLog).noquote() << "Wrote" << *target << "in place; its previous version is kept in" << copy;
    if (writtenInPlace_) writtenInPlace_(InPlaceWrite{*target, copy});
    return;
  }
  write([&](std::string_view piece) {
    const auto size = static_cast<qint64>(piece.size());
    if (file.write(piece.data(), size) != size) throw Error("Stream write error");
  });
  if (!file.commit()) throw Error("Stream write error");
}

}  // namespace mirelda
