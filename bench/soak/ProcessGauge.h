#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace mirelda::bench {

// What the kernel tells of a running process at one moment.
struct ProcessSample {
  std::int64_t atNs = 0;  // CLOCK_MONOTONIC
  long residentKiB = 0;   // VmRSS
  int descriptors = 0;    // entries of /proc/PID/fd
  int threads = 0;
};

// None once the process has gone.
std::optional<ProcessSample> SampleProcess(pid_t pid, std::int64_t atNs);

}  // namespace mirelda::bench
