/*
 * Starts the built program on a private X display and drives it with xdotool. The constructor
 * brings up Xvfb first, because the display number read from it goes into the program's
 * environment and into the xdotool calls. A start that fails leaves its reason in whyNot_ and
 * window_ empty, which is what Running() reports. Input calls wait for xdotool to exit, so keys
 * and clicks go out in the order they are asked for.
 */
#include "tests/e2e/RunningMirelda.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/pulse/ChildProcess.h"

namespace mirelda::test {
namespace {

// The window's first show can take a while on a loaded machine: Qt, the
// fonts and GStreamer's registry are all read cold.
constexpr int kWindowWaitSeconds = 30;

// Trims the end alone: "4194311\n" becomes "4194311", while a newline between two ids stays, which
// is how StartProgram notices a second window.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

RunningMirelda::RunningMirelda(const std::string& settings, std::vector<std::string> environment) {
  if (!StartServer()) return;
  if (!StartProgram(settings, std::move(environment))) return;
  // The text has the keyboard at start; the keys go to this window.
  FocusMainWindow();
}

// The program goes first, while the server it draws on is still up.
RunningMirelda::~RunningMirelda() {
  StopProcess(program_);
  StopProcess(server_);
}

// Xvfb picks a free display itself and names it on descriptor 3.
bool RunningMirelda::StartServer() {
  int names[2];
  if (pipe(names) != 0) {
    whyNot_ = "no pipe for Xvfb";
    return false;
  }
  server_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {},
                  {.logFile = "", .passAsFd3 = names[1]});
  // The parent's copy of the write end has to go before the read loop: with it open, an Xvfb that
  // died without writing would never give end of file, and the read would block.
  close(names[1]);
  std::string number;
  char c = 0;
  while (server_ > 0 && read(names[0], &c, 1) == 1 && c != '\n') number += c;
  close(names[0]);
  // An Xvfb that exits early closes the pipe unwritten, so it ends here with an empty number.
  if (server_ < 0 || number.empty()) {
    whyNot_ = "Xvfb did not start (is the xvfb package installed?)";
    return false;
  }
  display_ = ":" + number;
  return true;
}

bool RunningMirelda::StartProgram(const std::string& settings, std::vector<std::string> environment) {
  // The settings file has to be in place before the program starts; empty settings write no file,
  // as on a first run.
  const std::string config = dir_.File("config");
  std::filesystem::create_directories(config + "/mirelda");
  if (!settings.empty()) std::ofstream(config + "/mirelda/mirelda.conf") << settings;
  environment.insert(environment.end(),
                     {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + config,
                      "XDG_DATA_HOME=" + dir_.File("data"), "XDG_STATE_HOME=" + dir_.File("state"),
                      "XDG_CACHE_HOME=" + dir_.File("cache"), "MIRELDA_AUDIO_SINK="});
  program_ = Spawn({MIRELDA_PROGRAM}, environment, {.logFile = dir_.File("program.log")});
  if (program_ < 0) {
    whyNot_ = std::string("the program could not be started: ") + MIRELDA_PROGRAM;
    return false;
  }
  // --sync waits for a match, and the timeout in XdotoolOutput ends that wait after 30 s.
  window_ = Trimmed(XdotoolOutput("search --sync --onlyvisible --name '^Mirelda$'"));
  // Exactly one id is accepted, as later calls pass window_ to xdotool as a single window.
  if (window_.empty() || window_.find('\n') != std::string::npos) {
    whyNot_ = "the window did not show within " + std::to_string(kWindowWaitSeconds) + " s: " + Log();
    window_.clear();
    return false;
  }
  return true;
}

int RunningMirelda::Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunToExit(argv, {"DISPLAY=" + display_});
}

// The arguments pass through a shell, so a pattern needs its own quotes. A timeout, a failed popen
// and no match all come back as empty text.
std::string RunningMirelda::XdotoolOutput(const std::string& arguments) {
  const std::string command = "DISPLAY=" + display_ + " timeout " + std::to_string(kWindowWaitSeconds) +
                              " xdotool " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

void RunningMirelda::Key(const std::string& keys) { Xdotool({"key", "--clearmodifiers", keys}); }

void RunningMirelda::FocusMainWindow() { Xdotool({"windowfocus", "--sync", window_}); }

void RunningMirelda::Type(const std::string& text) { Xdotool({"type", "--delay", "20", text}); }

// Where the File menu and its first item are, in the window's coordinates,
// with the program's own font.
constexpr int kFileMenuX = 17, kMenuBarY = 6, kOpenSoundX = 60, kOpenSoundY = 27;

void RunningMirelda::OpenSound(const std::string& path) {
  Click(kFileMenuX, kMenuBarY);
  Click(kOpenSoundX, kOpenSoundY);
  // Without the dialog the path would be typed into the transcript, so nothing is sent.
  if (!WaitForWindow("Open", true)) return;
  // The file name field has the keyboard, its text selected.
  Type(path);
  Key("Return");
  WaitForWindow("Open", false);
  FocusMainWindow();
}

void RunningMirelda::Click(int x, int y) {
  Xdotool({"mousemove", "--sync", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
}

int RunningMirelda::OtherWindowsTitled(const std::string& title) {
  // xdotool prints one id a line; with the main window and one message box of the same title the
  // count is 1.
  std::istringstream windows(XdotoolOutput("search --onlyvisible --name '^" + title + "$'"));
  int others = 0;
  for (std::string window; std::getline(windows, window);) others += window != window_;
  return others;
}

bool RunningMirelda::WaitForWindow(const std::string& title, bool shown) {
  // 300 tries with 0.1 s between them, so at least 30 s before giving up.
  for (int tries = 0; tries < kWindowWaitSeconds * 10; ++tries) {
    if ((OtherWindowsTitled(title) > 0) == shown) return true;
    usleep(100'000);
  }
  return false;
}

void RunningMirelda::SetCycleField(int field, int value) {
  // The text, the slider, then the four fields in order.
  for (int step = 0; step <= field; ++step) Key("Tab");
  // Selects the old value so that the typed number replaces it.
  Key("ctrl+a");
  Type(std::to_string(value));
  for (int step = 0; step <= field; ++step) Key("shift+Tab");
}

std::string RunningMirelda::Log() const {
  std::ifstream file(dir_.File("program.log"));
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace mirelda::test
