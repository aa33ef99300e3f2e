/*
 * Starts, polls and ends child processes through posix_spawn and waitpid. A pid from Spawn has to
 * be reaped once: RunToExit does so itself, while EndedBy and StopProcess do it for a pid the
 * caller keeps. They then set it to -1, which turns later calls on it into no-ops.
 */
#include "tests/pulse/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace mirelda::test {
namespace {

// An entry without '=' counts as all name. For PATH=/bin the length is 4, and asking for '=' at
// index 4 keeps PATHS=x from matching.
bool Overridden(const char* entry, const std::vector<std::string>& extra) {
  const char* equals = std::strchr(entry, '=');
  const std::size_t nameLength = equals ? static_cast<std::size_t>(equals - entry) : std::strlen(entry);
  for (const std::string& own : extra)
    if (own.size() > nameLength && own.compare(0, nameLength, entry, nameLength) == 0 && own[nameLength] == '=')
      return true;
  return false;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra, const ChildOutput& output) {
  std::vector<std::string> env(extra);
  for (char** entry = environ; *entry; ++entry)
    if (!Overridden(*entry, extra)) env.emplace_back(*entry);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Pointers are taken only once env is complete, since a growing vector could move its strings.
  std::vector<char*> envp;
  for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Servers' chatter (they warn when run as root) stays out of the test log
  // unless a log file is asked for.
  const char* log = output.logFile.empty() ? "/dev/null" : output.logFile.c_str();
  posix_spawn_file_actions_addopen(&actions, 1, log, O_WRONLY | O_CREAT | O_APPEND, 0644);
  // File actions run in the order added, so 1 is already the log when 2 becomes its copy.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (output.passAsFd3 >= 0) posix_spawn_file_actions_adddup2(&actions, output.passAsFd3, 3);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

int RunToExit(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  const pid_t pid = Spawn(argv, extra);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<std::string> EndedBy(pid_t& pid) {
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child still runs.
  if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return std::nullopt;
  pid = -1;
  if (WIFSIGNALED(status))
    return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

void StopProcess(pid_t& pid) {
  // Given 0 or -1, kill would signal a whole group or every process it may reach.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace mirelda::test
