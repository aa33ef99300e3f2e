#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/player/SoundFiles.h"
#include "tests/pulse/ChildProcess.h"

namespace mirelda::test {

// The built program, started as a user starts it: a window on an X server
// of its own (Xvfb), settings and recovery copies in folders of its own, and
// its sound going wherever PULSE_SERVER points. It is driven as a user
// drives it, by keys and clicks sent through the X server (xdotool).
class RunningMirelda {
 public:
  // `settings` is the settings file's text, as a returning user left it;
  // `environment` ("NAME=value") is added to the program's.
  explicit RunningMirelda(const std::string& settings, std::vector<std::string> environment = {});
  ~RunningMirelda();
  RunningMirelda(const RunningMirelda&) = delete;
  RunningMirelda& operator=(const RunningMirelda&) = delete;

  // Whether the window came up; when not, why.
  bool Running() const { return !window_.empty(); }
  const std::string& WhyNot() const { return whyNot_; }
  // The X server's display name (":12").
  const std::string& Display() const { return display_; }

  // Keys as xdotool names them ("F7", "ctrl+a", "Tab"), sent to the window.
  void Key(const std::string& keys);
  void Type(const std::string& text);
  // Gives the main window the keyboard, as a desktop's window manager does
  // when a dialog closes; Xvfb has none.
  void FocusMainWindow();
  // File, Open sound, clicked in the menu, and the path typed into the file
  // dialog; returns once the dialog has closed.
  void OpenSound(const std::string& path);
  // Types a number into one of the four cycle fields (1 Play, 2 Cycles,
  // 3 Shift back, 4 Pause), reached from the text by Tab as a user reaches
  // it, then hands the keyboard back to the text.
  void SetCycleField(int field, int value);

  // The program's process, for what /proc tells of it.
  pid_t Pid() const { return program_; }
  // When the program has ended by itself, how (an exit code or a signal).
  std::optional<std::string> Ended() { return EndedBy(program_); }
  // How many windows titled `title` are shown besides the main one: a
  // message box takes the program's name as its title.
  int OtherWindowsTitled(const std::string& title);

  // What the program wrote to its standard output and error so far.
  std::string Log() const;

 private:
  bool StartServer();
  bool StartProgram(const std::string& settings, std::vector<std::string> environment);
  int Xdotool(const std::vector<std::string>& arguments);
  void Click(int x, int y);
  bool WaitForWindow(const std::string& title, bool shown);
  std::string XdotoolOutput(const std::string& arguments);

  TempDir dir_;
  std::string display_;
  std::string window_;
  std::string whyNot_;
  pid_t server_ = -1;
  pid_t program_ = -1;
};

}  // namespace mirelda::test
