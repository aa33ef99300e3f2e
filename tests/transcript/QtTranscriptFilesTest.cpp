#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "common/Error.h"
#include "session/QtTranscriptFiles.h"

namespace mirelda {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

void PutBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string BytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message WriteAll/ReadAll threw, or "" when it did not throw.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

// Runs `body` in a forked child, so process limits and a dropped identity
// stay there; returns the child's exit code (-1 when it died of a signal).
int RunInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Permission checks do not bind root, so tests of them run as nobody.
bool DropRootIfAny() { return geteuid() != 0 || (setgid(kNobody) == 0 && setuid(kNobody) == 0); }

class QtTranscriptFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.isValid());
    // Let a child that dropped root work in here too.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(root_.c_str(), kNobody, kNobody), 0);
    }
    files_.OnWrittenInPlace([this](const InPlaceWrite& write) { inPlace_.push_back(write); });
  }

  fs::path At(const std::string& name) const { return root_ / name; }

 private:
  QTemporaryDir temp_;
  fs::path root_ = temp_.path().toStdString();

 protected:
  // Where previous versions of files written over themselves are kept.
  const fs::path previous_ = At("previous");
  QtTranscriptFiles files_{QString::fromStdString(previous_)};
  std::vector<InPlaceWrite> inPlace_;
};

TEST_F(QtTranscriptFilesTest, ReadsEveryByteUpToTheLimit) {
  const std::string bytes = std::string("a\r\nb\0c\xFF", 7);
  PutBytes(At("t.txt"), bytes);
  EXPECT_EQ(files_.ReadAll(At("t.txt"), 7), bytes);
  EXPECT_EQ(files_.ReadAll(At("t.txt"), 6), std::nullopt);
  PutBytes(At("empty.txt"), "");
  EXPECT_EQ(files_.ReadAll(At("empty.txt"), 0), "");
  // A device with no size and no end is refused once past the limit.
  EXPECT_EQ(files_.ReadAll("/dev/zero", 1000), std::nullopt);
}

// A transcript read ahead reads as one read now would: decoded, in its
// encoding, or failing with the error a read now gives.
TEST_F(QtTranscriptFilesTest, ATranscriptReadAheadReadsAsAReadNow) {
  PutBytes(At("day.txt"), "caf\xE9\r\n");
  QtTranscriptFiles::ReadAhead(At("day.txt"), 100);
  const std::optional<DecodedTranscript> ahead = files_.ReadText(At("day.txt"), 100);
  ASSERT_TRUE(ahead);
  EXPECT_EQ(ahead->text, "caf\xC3\xA9\n");
  EXPECT_EQ(ahead->encoding, TextEncoding::Latin1);

  PutBytes(At("long.txt"), std::string(200, 'x'));
  QtTranscriptFiles::ReadAhead(At("long.txt"), 100);
  EXPECT_EQ(files_.ReadText(At("long.txt"), 100), std::nullopt);

  const std::string missing = At("missing.txt");
  QtTranscriptFiles::ReadAhead(missing, 100);
  EXPECT_EQ(ErrorOf([&] { files_.ReadText(missing, 100); }), "Cannot open file " + missing);
  PutBytes(missing, "now there");
  EXPECT_EQ(files_.ReadText(missing, 100)->text, "now there") << "a read ahead is taken once";
}

TEST_F(QtTranscriptFilesTest, WhatCannotBeOpenedOrCreatedIsReportedWithItsPath) {
  fs::create_directory(At("folder"));
  for (const std::string name : {"missing.txt", "folder"}) {
    const std::string path = At(name);
    EXPECT_EQ(ErrorOf([&] { files_.ReadAll(path, 100); }), "Cannot open file " + path);
  }
  const std::string inMissingFolder = At("no/such/folder/t.txt");
  EXPECT_EQ(ErrorOf([&] { files_.WriteAll(inMissingFolder, "x"); }), "Cannot create file " + inMissingFolder);
}

TEST_F(QtTranscriptFilesTest, AReadOnlyFileIsNotReplaced) {
  const fs::path path = At("read-only.txt");
  const int result = RunInChild([&] {
    if (!DropRootIfAny()) return 2;
    PutBytes(path, "kept");
    fs::permissions(path, fs::perms::owner_read);
    const std::string message = ErrorOf([&] { files_.WriteAll(path, "new"); });
    return message == "Cannot create file " + path.string() ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(BytesOf(path), "kept");
}

TEST_F(QtTranscriptFilesTest, AShortWriteLeavesThePreviousFileWhole) {
  const fs::path path = At("t.txt");
  PutBytes(path, "the previous transcript");
  const int result = RunInChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string message = ErrorOf([&] { files_.WriteAll(path, std::string(1 << 20, 'x')); });
    return message == "Stream write error" ? 0 : 1;
  });
  EXPECT_EQ(result, 0) << "the write did not fail with \"Stream write error\"";
  EXPECT_EQ(BytesOf(path), "the previous transcript");
}

TEST_F(QtTranscriptFilesTest, PiecesMakeTheFileAndAnErrorBetweenThemLeavesThePreviousOne) {
  const fs::path path = At("t.txt");
  files_.WriteAll(path, [](const PieceSink& sink) {
    for (const char* piece : {"one ", "", "two"}) sink(piece);
  });
  EXPECT_EQ(BytesOf(path), "one two");

  const std::string message = ErrorOf([&] {
    files_.WriteAll(path, [](const PieceSink& sink) {
      sink("half of a new ");
      throw Error("No more text");
    });
  });
  EXPECT_EQ(message, "No more text");
  EXPECT_EQ(BytesOf(path), "one two");
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1)
      << "no half-written file is left beside it";
}

TEST_F(QtTranscriptFilesTest, SavingKeepsTheFilesPermissions) {
  const fs::path path = At("t.txt");
  PutBytes(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  files_.WriteAll(path, "new");
  EXPECT_EQ(BytesOf(path), "new");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(QtTranscriptFilesTest, SavingThroughALinkWritesItsTarget) {
  fs::create_directory(At("sub"));
  PutBytes(At("sub/target.txt"), "old");
  fs::create_symlink("sub/target.txt", At("link"));
  fs::create_symlink("sub/not-yet.txt", At("dangling"));

  files_.WriteAll(At("link"), "new");
  files_.WriteAll(At("dangling"), "created");

  EXPECT_TRUE(fs::is_symlink(At("link")));
  EXPECT_EQ(BytesOf(At("sub/target.txt")), "new");
  EXPECT_TRUE(fs::is_symlink(At("dangling")));
  EXPECT_EQ(BytesOf(At("sub/not-yet.txt")), "created");
}

// Runs `body` as nobody in a folder of `root` that takes no new file, with
// `path` in it holding `old`; the folder is unlocked again afterwards.
int InLockedFolder(const fs::path& folder, const fs::path& path, const std::string& old,
                   const std::function<int()>& body) {
  return RunInChild([&] {
    if (!DropRootIfAny()) return 2;
    fs::create_directory(folder);
    PutBytes(path, old);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const int result = body();
    fs::permissions(folder, fs::perms::owner_all);
    return result;
  });
}

TEST_F(QtTranscriptFilesTest, AWritableFileInAFolderThatTakesNoNewFileIsWrittenOverWithItsPreviousVersionKept) {
  const fs::path path = At("locked/t.txt");
  const int result = InLockedFolder(path.parent_path(), path, "a longer previous transcript", [&] {
    if (!ErrorOf([&] { files_.WriteAll(path, "new"); }).empty()) return 1;
    if (BytesOf(path) != "new") return 3;
    if (inPlace_.size() != 1 || inPlace_[0].path.toStdString() != path.string()) return 4;
    const fs::path copy = inPlace_[0].previousCopy.toStdString();
    if (copy.parent_path() != previous_ || BytesOf(copy) != "a longer previous transcript") return 5;
    if ((fs::status(previous_).permissions() & fs::perms::all) != fs::perms::owner_all) return 6;
    // The next save keeps the version this one wrote, in the same copy.
    files_.WriteAll(path, "newer");
    return BytesOf(path) == "newer" && BytesOf(copy) == "new" && inPlace_.size() == 2 ? 0 : 7;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(QtTranscriptFilesTest, WritingOverAFileStoppedHalfWayPutsItsPreviousBytesBack) {
  const fs::path path = At("locked/t.txt");
  const int result = InLockedFolder(path.parent_path(), path, "the previous transcript", [&] {
    const std::string message = ErrorOf([&] {
      files_.WriteAll(path, [](const PieceSink& sink) {
        sink("half of a new ");
        throw Error("No more text");
      });
    });
    return message == "No more text" && BytesOf(path) == "the previous transcript" ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(QtTranscriptFilesTest, AFileIsNotWrittenOverWhenItsPreviousVersionCannotBeKept) {
  const fs::path path = At("locked/t.txt");
  // A file where the folder of previous versions should be.
  PutBytes(previous_, "");
  const int result = InLockedFolder(path.parent_path(), path, "kept", [&] {
    const std::string message = ErrorOf([&] { files_.WriteAll(path, "new"); });
    if (BytesOf(path) != "kept") return 1;
    // It names the file, its folder and where the copy could not go.
    const bool named = message.find("Cannot create file " + path.string()) == 0 &&
                       message.find(path.parent_path().string() + " takes no new file") != std::string::npos &&
                       message.find(previous_.string()) != std::string::npos;
    return named ? 0 : 3;
  });
  EXPECT_EQ(result, 0) << "1: the file was changed, 3: the message does not name the folders";
}

// A disk that fills up half-way through a save, in a mount namespace of the
// child's own: the previous file stays whole, whether it was to be replaced
// or written over, and the failure is reported.
TEST_F(QtTranscriptFilesTest, AFullDiskLeavesThePreviousFileWhole) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  for (const bool folderTakesNewFiles : {true, false}) {
    SCOPED_TRACE(folderTakesNewFiles ? "replaced" : "written over");
    const fs::path disk = At(folderTakesNewFiles ? "disk-open" : "disk-locked");
    fs::create_directory(disk);
    const fs::path path = disk / "t.txt";
    const std::string old(8192, 'o');
    const int result = RunInChild([&] {
      if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 10;
      if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0755,uid=65534,gid=65534") != 0) return 11;
      if (!DropRootIfAny()) return 12;
      PutBytes(path, old);
      // Fill what is left.
      {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) filler.flush();
      }
      if (!folderTakesNewFiles) fs::permissions(disk, fs::perms::owner_read | fs::perms::owner_exec);
      const std::string message = ErrorOf([&] { files_.WriteAll(path, std::string(100000, 'n')); });
      if (message != "Stream write error") return 1;
      if (BytesOf(path) != old) return 2;
      const auto entries = std::distance(fs::directory_iterator(disk), fs::directory_iterator{});
      return entries == 2 ? 0 : 3;
    });
    EXPECT_EQ(result, 0) << "1: not reported as \"Stream write error\", 2: previous file changed, "
                            "3: a half-written file left beside it, 10 and up: no small disk";
  }
}

}  // namespace
}  // namespace mirelda
