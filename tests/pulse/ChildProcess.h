#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace mirelda::test {

// How a child's standard output and error are kept.
struct ChildOutput {
  // A file both go to; empty sends them to /dev/null.
  std::string logFile;
  // A descriptor of ours the child gets as its own number 3 (-1: none).
  int passAsFd3 = -1;
};

// Starts `argv` (looked up on PATH) with the current environment, `extra`
// entries ("NAME=value") taking precedence; returns its pid or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {},
            const ChildOutput& output = {});

// Runs `argv` to its end; its exit code, or -1 when it did not exit by itself.
int RunToExit(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {});

// When a child started by Spawn has ended by itself, how: its exit code or
// the signal that ended it; it is then waited for and `pid` set to -1.
std::optional<std::string> EndedBy(pid_t& pid);

// Ends a child started by Spawn and waits for it; sets `pid` to -1.
void StopProcess(pid_t& pid);

}  // namespace mirelda::test
