#pragma once

// Google Benchmark's console table, then one line per comparison: the
// ratio of two benchmarks' CPU times per iteration on the same equation,
// taken from the medians when the run has repetitions.

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

struct Comparison {
  std::string ours;
  std::string other;
  double target = 0;  // the ratio must not exceed it; 0: no target
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  RatioReporter();
  void ReportRuns(const std::vector<Run>& runs) override;

  // Prints the ratio lines; returns how many targets were missed.
  int PrintRatios(const std::vector<Comparison>& comparisons) const;

 private:
  std::map<std::string, double> single_;   // ns per iteration, last repetition
  std::map<std::string, double> medians_;  // ns per iteration, median
};
