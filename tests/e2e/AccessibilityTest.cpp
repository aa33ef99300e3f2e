// What a screen reader reads of the program a user starts: the built mirelda
// on an X server of its own, with the desktop's accessibility bus on a
// private D-Bus session, each of its windows opened in turn as a user opens
// it and walked from another process (scripts/a11y-tree.py) as a screen
// reader walks it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/RunningMirelda.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/ChildProcess.h"

namespace mirelda::test {
namespace {

// A session bus of the test's own, so the accessibility bus it starts and
// the program's tree reach this test and nothing else.
class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    int address[2];
    if (pipe(address) != 0) return;
    daemon_ = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, {},
                    {.logFile = "", .passAsFd3 = address[1]});
    close(address[1]);
    char c = 0;
    while (daemon_ > 0 && read(address[0], &c, 1) == 1 && c != '\n') address_ += c;
    close(address[0]);
  }
  ~PrivateSessionBus() { StopProcess(daemon_); }
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  // "DBUS_SESSION_BUS_ADDRESS=…", empty when the bus did not start.
  std::string Variable() const { return address_.empty() ? "" : "DBUS_SESSION_BUS_ADDRESS=" + address_; }

 private:
  pid_t daemon_ = -1;
  std::string address_;
};

struct Walk {
  int exitCode = -1;
  std::string output;
};

class ProgramAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    if (bus_.Variable().empty()) GTEST_SKIP() << "dbus-daemon did not start (is dbus-daemon installed?)";
    program_ = std::make_unique<RunningMirelda>(
        "", std::vector<std::string>{bus_.Variable(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    ASSERT_TRUE(program_->Running()) << program_->WhyNot();
  }

  // Runs the walker with `arguments` (each quoted for the shell).
  Walk Walker(const std::string& arguments) {
    const std::string command = "DISPLAY=" + program_->Display() + " " + bus_.Variable() +
                                " timeout 60 /usr/bin/python3 " MIRELDA_A11Y_WALKER " " + arguments + " 2>&1";
    Walk walk;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return walk;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) walk.output += buffer;
    const int status = pclose(pipe);
    walk.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return walk;
  }

  // Waits for the window of `role` and `title`, then walks every window open.
  void ExpectAllReadable(const std::string& role, const std::string& title) {
    SCOPED_TRACE(title);
    const Walk walk = Walker("--check '" + role + "' '" + title + "'");
    EXPECT_EQ(walk.exitCode, 0) << walk.output;
  }

  void Choose(const std::string& menu, const std::string& item) {
    const Walk walk = Walker("--click '" + menu + "' '" + item + "'");
    ASSERT_EQ(walk.exitCode, 0) << walk.output;
  }

  PrivateSessionBus bus_;
  TempDir dir_;
  std::unique_ptr<RunningMirelda> program_;
};

// Every window the program opens, with a sound open so the status bar has
// something to say: each control has a name, and each label's text is read.
// The windows that stay open come last, so none covers the menus clicked.
TEST_F(ProgramAccessibility, EveryWindowNamesItsControlsAndReadsItsStatuses) {
  program_->Type("Anna");
  const std::string sound = dir_.File("noise.wav");
  MakeNoiseFile(sound, FormatNamed("wav"), 5);
  program_->OpenSound(sound);
  ExpectAllReadable("frame", "Mirelda");

  // Dialogs that hold the keyboard until closed; About has no Cancel, so
  // Escape does nothing there.
  const std::vector<std::vector<std::string>> dialogs{
      {"Playback", "Foot pedal\u2026", "dialog", "Foot pedal", "Escape"},
      {"Timestamps", "Time of recording start\u2026", "dialog", "Time of recording start", "Escape"},
      {"Edit", "Snippets\u2026", "dialog", "Snippets", "Escape"},
      {"Help", "About", "dialog", "About", "Return"},
  };
  for (const auto& dialog : dialogs) {
    Choose(dialog[0], dialog[1]);
    ExpectAllReadable(dialog[2], dialog[3]);
    program_->Key(dialog[4]);
    program_->FocusMainWindow();
  }
  // The question before unsaved text is thrown away, and the error box.
  program_->Key("ctrl+n");
  ExpectAllReadable("alert", "Text not saved!");
  program_->Key("Escape");
  program_->FocusMainWindow();
  const std::string notSound = dir_.File("not-a-sound.wav");
  std::ofstream(notSound) << "not a sound at all";
  program_->OpenSound(notSound);
  ExpectAllReadable("alert", "Mirelda");
  program_->Key("Escape");
  program_->FocusMainWindow();

  // Windows beside the main one, left open as the next opens.
  Choose("View", "Video");
  ExpectAllReadable("frame", "Video");
  program_->Key("ctrl+f");
  ExpectAllReadable("dialog", "Find");
  Choose("Playback", "Sound\u2026");
  ExpectAllReadable("dialog", "Sound");
}

}  // namespace
}  // namespace mirelda::test
