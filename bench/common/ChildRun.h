#pragma once

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace mirelda::bench {

// The benchmark's own program, for running one of its modes in a fresh
// process.
inline std::string Self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

struct ChildRun {
  std::string output;  // what it printed
  double wallSeconds = 0;
  double cpuSeconds = 0;  // user and system time
};

enum class Cores { Any, One };

// Runs a program to its end, with one more environment entry if given;
// exits the benchmark if it fails. On one core, what it costs shows as time.
inline ChildRun RunChild(const std::vector<std::string>& args, const char* environment = nullptr,
                         Cores cores = Cores::Any) {
  int out[2];
  if (pipe(out) != 0) std::exit(2);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (cores == Cores::One) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(0, &one);
      if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(126);
    }
    if (environment) putenv(const_cast<char*>(environment));
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  ChildRun run;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[0].c_str());
    std::exit(2);
  }
  return run;
}

}  // namespace mirelda::bench
