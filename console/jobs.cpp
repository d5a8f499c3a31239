/*
 * Reads the thread count asked for and caps it at the processors the process may use.
 */
#include "jobs.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>

namespace cli {

std::optional<unsigned> ParseJobs(const std::string& text) {
  if (text.empty()) return std::nullopt;
  unsigned count = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    count = count * 10 + static_cast<unsigned>(ch - '0');
    // Checked after each digit: count is at most 1024 before a step and so at most 10249 after it.
    if (count > kJobLimit) return std::nullopt;  // before it can overflow
  }
  return count;
}

namespace {

unsigned AllowedProcessors() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int allowed = CPU_COUNT(&mask);
    if (allowed > 0) return static_cast<unsigned>(allowed);
  }
  // A mask wider than cpu_set_t (over 1024 processors): the online count.
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

}  // namespace

unsigned ThreadCount(unsigned jobs) {
  const unsigned allowed = AllowedProcessors();
  // With 4 processors allowed, 0 gives 4, 2 gives 2 and 16 gives 4.
  return std::max(1u, jobs == 0 ? allowed : std::min(jobs, allowed));
}

}  // namespace cli
