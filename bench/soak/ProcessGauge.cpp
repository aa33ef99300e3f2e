/*
 * Takes memory and threads from /proc/PID/status, then counts the entries of /proc/PID/fd; a
 * failure to open the one or list the other gives no sample.
 */
#include "bench/soak/ProcessGauge.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace mirelda::bench {

std::optional<ProcessSample> SampleProcess(pid_t pid, std::int64_t atNs) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream status(proc + "/status");
  if (!status) return std::nullopt;
  ProcessSample sample{.atNs = atNs};
  for (std::string field; status >> field;) {
    if (field == "VmRSS:") status >> sample.residentKiB;
    if (field == "Threads:") status >> sample.threads;
    // A zombie has a status but neither memory nor descriptors.
    if (field == "State:" && status >> field && field == "Z") return std::nullopt;
  }
  // With an error code the iterator does not throw when the process ends between the two reads.
  std::error_code unreadable;
  for (std::filesystem::directory_iterator fd(proc + "/fd", unreadable), end; !unreadable && fd != end;
       fd.increment(unreadable))
    ++sample.descriptors;
  if (unreadable) return std::nullopt;
  return sample;
}

}  // namespace mirelda::bench
