/*
 * Collects the CPU time of each run as the benchmark library reports it, then divides pairs of
 * those times. ReportRuns fills two maps keyed by benchmark name, and PrintRatios reads them, so
 * it must come after the benchmarks have run.
 */
#include "ratio_report.h"

#include <unistd.h>

#include <cstdio>

namespace {

// The adjusted time is in the run's own unit: 2.5 in microseconds gives 2.5 * 1e9 / 1e6 = 2500 ns.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

RatioReporter::RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const std::string name = run.run_name.str();
    // Repetitions share one name, so a later one overwrites the earlier.
    if (run.run_type == Run::RT_Iteration) {
      single_[name] = Nanoseconds(run);
    } else if (run.aggregate_name == "median") {
      medians_[name] = Nanoseconds(run);
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

int RatioReporter::PrintRatios(const std::vector<Comparison>& comparisons) const {
  // One median switches every lookup to medians, so the two kinds never mix in a ratio.
  const bool median = !medians_.empty();
  auto time = [&](const std::string& name) {
    const auto& times = median ? medians_ : single_;
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
  };
  std::FILE* out = stdout;
  std::fflush(out);
  std::fprintf(out, "\nRatios of CPU time per iteration (%s), same equation:\n",
               median ? "medians of the repetitions" : "one run each");
  int missed = 0;
  for (const Comparison& c : comparisons) {
    const double ours = time(c.ours), other = time(c.other);
    char line[256];
    std::snprintf(line, sizeof line, "%-42s / %-36s", c.ours.c_str(), c.other.c_str());
    // Zero stands for a name not found, which also keeps the division below from a zero divisor.
    if (ours == 0 || other == 0) {
      std::fprintf(out, "%s    n/a (not run)\n", line);
      continue;
    }
    const double ratio = ours / other;
    if (c.target == 0) {
      std::fprintf(out, "%s %6.2f\n", line, ratio);
    } else {
      // Equality passes: 150 ns against 100 ns gives 1.5 and meets a target of 1.5.
      const bool met = ratio <= c.target;
      if (!met) ++missed;
      std::fprintf(out, "%s %6.2f  target <= %.1f  %s\n", line, ratio, c.target,
                   met ? "met" : "MISSED");
    }
  }
  std::fflush(out);
  return missed;
}
