#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "common/Error.h"
#include "ui/QtTranscriptFiles.h"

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
    root_ = temp_.path().toStdString();
    // Let a child that dropped root work in here too.
    if (geteuid() == 0) {
      ASSERT_EQ(chown(root_.c_str(), kNobody, kNobody), 0);
    }
  }

  fs::path At(const std::string& name) const { return root_ / name; }

  QtTranscriptFiles files_;

 private:
  QTemporaryDir temp_;
  fs::path root_;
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

TEST_F(QtTranscriptFilesTest, AWritableFileInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  const fs::path folder = At("locked");
  const fs::path path = folder / "t.txt";
  const int result = RunInChild([&] {
    if (!DropRootIfAny()) return 2;
    fs::create_directory(folder);
    PutBytes(path, "a longer previous transcript");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string message = ErrorOf([&] { files_.WriteAll(path, "new"); });
    fs::permissions(folder, fs::perms::owner_all);
    return message.empty() ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(BytesOf(path), "new");
}

}  // namespace
}  // namespace mirelda
