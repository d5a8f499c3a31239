#pragma once

// How many threads a batch runs on.

#include <optional>
#include <string>

namespace cli {

// The largest --jobs value: the processors one affinity mask can name.
constexpr unsigned kJobLimit = 1024;

// The --jobs value: a whole number from 0 (one thread per allowed
// processor) to kJobLimit; nullopt for any other text.
std::optional<unsigned> ParseJobs(const std::string& text);

// The threads to start for `jobs`: never more than the processors this
// process may run on, as its affinity mask says (taskset, cgroups' cpusets),
// and at least one.
unsigned ThreadCount(unsigned jobs);

}  // namespace cli
