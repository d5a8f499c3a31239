// exact_bench: the exact roots layer, timed one equation at a time on a set
// of random equations and on a hostile set, with the median, the 99.9th
// percentile and the maximum of each, and the slowest equation of each set.
// Run by hand (scripts/bench.sh runs quartic_bench):
//   build/bench/exact_bench [EQUATIONS] [random|hostile|uniform|clusters|all|forms] [fast|arb|compare]
// EQUATIONS per set (1 to 10,000,000, default 20000); one set name runs that
// set alone. "arb" times the Arb path alone (the fast path off); "compare"
// solves each equation by both paths, the uniform set of the batch
// throughput script too, and counts the answers that differ. "forms": the exact
// forms' cost against the solve's, and digits on demand at 1000 and 10000
// digits; "forms random" or "forms hostile" times the forms on that set
// alone, without the digits (for a profile of the forms by themselves).
// EXACT_BENCH_BEST=K times each equation as its fastest of K passes over
// the set (see Report). Anything else is refused with a message.
// Built with the program; never run by the tests.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include "exact_roots.h"
#include "exact_sets.h"
#include "fast_path.h"
#include "forms/forms.h"

namespace {

using exact_sets::HostileSet;
using exact_sets::RandomSet;
using exact_sets::Texts;

void Report(const char* name, const std::vector<Texts>& set, const exact::Budget& budget) {
  std::vector<double> times;
  times.reserve(set.size());
  std::size_t worst = 0, uncertified = 0;
  long most_work = 0;  // in the budget's units
  // EXACT_BENCH_BEST=K makes K passes over the set and keeps each
  // equation's fastest pass: on a shared machine an interrupt or a
  // neighbour only ever adds time, and at 20,000 equations a few such hits
  // at random decide the 99.9th percentile of a single pass. Whole passes,
  // not K solves in a row, so each solve follows the same other equation
  // as in one pass and finds the caches as a batch leaves them.
  const char* best = std::getenv("EXACT_BENCH_BEST");
  const int passes = best != nullptr ? std::max(1, std::min(100, std::atoi(best))) : 1;
  std::vector<double> fastest(set.size(), 0.0);
  for (int pass = 1; pass < passes; ++pass) {
    for (std::size_t i = 0; i < set.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      const exact::Result r = exact::Solve(set[i], ".", budget);
      const auto end = std::chrono::steady_clock::now();
      const double t = std::chrono::duration<double, std::micro>(end - start).count();
      if (pass == 1 || t < fastest[i]) fastest[i] = t;
    }
  }
  for (std::size_t i = 0; i < set.size(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    const exact::Result r = exact::Solve(set[i], ".", budget);
    const auto end = std::chrono::steady_clock::now();
    const double t = std::chrono::duration<double, std::micro>(end - start).count();
    times.push_back(passes > 1 ? std::min(t, fastest[i]) : t);
    if (times[i] > times[worst]) worst = i;
    most_work = std::max(most_work, r.work);
    // EXACT_BENCH_SHOW=1 also lists each equation over a millisecond with
    // its index (the hostile set's kind is the index modulo 8).
    if (times[i] > 1000 && std::getenv("EXACT_BENCH_SHOW") != nullptr) {
      std::printf("slow %zu: %.0f us", i, times[i]);
      for (const std::string& s : set[i]) std::printf(" %s", s.size() > 40 ? s.substr(0, 40).c_str() : s.c_str());
      std::printf("\n");
    }
    if (r.status == exact::Status::kUncertified) {
      ++uncertified;
      // EXACT_BENCH_SHOW=1 prints each equation left uncertified.
      if (std::getenv("EXACT_BENCH_SHOW") != nullptr) {
        std::printf("uncertified:");
        for (const std::string& s : set[i]) std::printf(" %s", s.c_str());
        std::printf("\n");
      }
    }
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double q) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
  };
  double total = 0;
  for (double t : times) total += t;
  std::printf("%-8s %7zu equations: median %8.1f us  p99.9 %8.1f us  max %9.1f us  mean %7.1f us  uncertified %zu"
              "  most work %ld\n",
              name, set.size(), at(0.5), at(0.999), sorted.back(), total / static_cast<double>(times.size()),
              uncertified, most_work);
  // EXACT_BENCH_SHOW=1: the mean of each kind (index modulo 4 for the
  // random set, 8 for the hostile one).
  if (std::getenv("EXACT_BENCH_SHOW") != nullptr) {
    const std::size_t kinds = std::string(name) == "random" ? 4 : 8;
    for (std::size_t k = 0; k < kinds; ++k) {
      double sum = 0;
      std::size_t n = 0;
      for (std::size_t i = k; i < times.size(); i += kinds) sum += times[i], ++n;
      std::printf("  kind %zu: mean %.1f us\n", k, n ? sum / static_cast<double>(n) : 0.0);
    }
  }
  // The routes of the fast path: double-double, exact, wide.
  std::size_t fast = 0, routes[4] = {0, 0, 0, 0};
  for (const Texts& t : set) {
    const exact::Result r = exact::Solve(t, ".", budget);
    fast += exact::detail::TookFastPath(r);
    ++routes[static_cast<int>(exact::detail::RouteOf(r))];
  }
  std::printf("         fast path %zu of %zu (double-double %zu, exact %zu, wide %zu)\n", fast, set.size(),
              routes[1], routes[2], routes[3]);
  std::printf("         slowest:");
  for (const std::string& s : set[worst]) std::printf(" \"%s\"", s.size() > 60 ? (s.substr(0, 57) + "...").c_str() : s.c_str());
  std::printf("\n");
}

// Solves each equation by both paths and compares everything a caller can
// ask of the results; prints each difference and the count.
void Compare(const char* name, const std::vector<Texts>& set) {
  std::size_t fast = 0, different = 0;
  for (const Texts& t : set) {
    const exact::Result r = exact::Solve(t, ".");
    fast += exact::detail::TookFastPath(r);
    const std::string mine = exact_sets::Answers(r);
    const std::string theirs = exact_sets::Answers(exact_sets::SolveArb(t));
    if (mine != theirs) {
      ++different;
      std::printf("different:");
      for (const std::string& s : t) std::printf(" \"%s\"", s.c_str());
      std::printf("\nfast path:\n%s\nArb path:\n%s\n", mine.c_str(), theirs.c_str());
    }
  }
  std::printf("%-8s %7zu equations: fast path %zu, answers different from the Arb path's %zu\n", name,
              set.size(), fast, different);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The forms' cost against the exact roots' own on one set: each equation
// solved, then its forms made, then every text of its forms written, each
// timed; the medians and their ratios to the solve's. Then digits on demand, 1000 and 10000 digits on the first
// equations of the set: median and maximum per equation.
void FormsReport(const char* name, const std::vector<Texts>& set, bool digits_too) {
  using Clock = std::chrono::steady_clock;
  // forms: solve + forms; written: solve + forms + every text of every
  // root rendered into one buffer, as a writer of all of them does (a
  // description's texts are written only when read).
  std::vector<double> solve, forms, written;
  std::string buffer;
  std::size_t closed = 0, roots = 0;
  const char* dump_path = std::getenv("EXACT_BENCH_FORMS");
  std::FILE* dump = dump_path != nullptr ? std::fopen(dump_path, "a") : nullptr;
  for (const Texts& t : set) {
    const auto a = Clock::now();
    const exact::Result r = exact::Solve(t, ".");
    const auto b = Clock::now();
    const std::vector<exact::Form> f = exact::Forms(r, ".");
    const auto c = Clock::now();
    buffer.clear();
    using exact::forms::Style;
    for (const exact::Form& x : f) {
      for (Style s : {Style::kText, Style::kAscii, Style::kLatex}) exact::AppendFormText(x, s, buffer);
    }
    const auto d = Clock::now();
    solve.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    forms.push_back(std::chrono::duration<double, std::micro>(c - a).count());
    written.push_back(std::chrono::duration<double, std::micro>(d - a).count());
    for (const exact::Form& x : f) closed += x.closed;
    roots += f.size();
    // EXACT_BENCH_FORMS=FILE appends every form's three texts to FILE, to
    // compare two builds' forms byte for byte.
    if (dump != nullptr) {
      for (const exact::Form& x : f) {
        std::fprintf(dump, "%s\t%s\t%s\t%d%d%d\n", exact::FormText(x, Style::kText).c_str(),
                     exact::FormText(x, Style::kAscii).c_str(), exact::FormText(x, Style::kLatex).c_str(), x.closed,
                     x.terminating, x.capped);
      }
      std::fprintf(dump, "\n");
    }
  }
  if (dump != nullptr) std::fclose(dump);
  if (std::getenv("EXACT_BENCH_SHOW") != nullptr) {
    // The median of each kind (index modulo 4 for the random set, 8 for
    // the hostile one), solve and solve + forms.
    const std::size_t kinds = std::string(name) == "random" ? 4 : 8;
    for (std::size_t k = 0; k < kinds; ++k) {
      std::vector<double> a, b, w;
      for (std::size_t i = k; i < set.size(); i += kinds) {
        a.push_back(solve[i]);
        b.push_back(forms[i]);
        w.push_back(written[i]);
      }
      std::printf("  kind %zu: median %.1f us, with forms %.1f us, and every text %.1f us\n", k, Median(a), Median(b),
                  Median(w));
    }
  }
  const double ms = Median(solve), mf = Median(forms);
  std::size_t worst = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (forms[i] - solve[i] > forms[worst] - solve[worst]) worst = i;
  }
  std::printf("%-8s forms: median solve %7.1f us, solve + forms %7.1f us (+%.1f%%), max %8.1f us; %zu of %zu forms closed, %zu failed checks\n",
              name, ms, mf, 100.0 * (mf - ms) / ms, *std::max_element(forms.begin(), forms.end()), closed, roots,
              exact::FormCheckFailures());
  const double mw = Median(written);
  std::printf("         solve + forms + every text written %7.1f us (+%.1f%%)\n", mw, 100.0 * (mw - ms) / ms);
  std::printf("         forms slowest (%.1f us):", forms[worst] - solve[worst]);
  for (const std::string& s : set[worst]) std::printf(" \"%s\"", s.size() > 60 ? (s.substr(0, 57) + "...").c_str() : s.c_str());
  std::printf("\n");
  if (!digits_too) return;
  for (int digits : {1000, 10000}) {
    const std::size_t n = std::min<std::size_t>(set.size(), digits == 1000 ? 500 : 50);
    std::vector<double> times;
    std::size_t uncertified = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const exact::Result r = exact::Solve(set[i], ".");
      const auto a = Clock::now();
      for (const exact::RoundedRoot& x : exact::RoundRoots(r, digits)) uncertified += !x.certified;
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    std::printf("%-8s --digits %5d: %zu equations, median %8.2f ms, max %8.2f ms, %zu roots uncertified\n", name,
                digits, n, Median(times), times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
                uncertified);
  }
}

}  // namespace

// The arguments, or false with a message: a bad count must not become an
// empty set (whose percentiles would read past its end).
bool ReadArguments(int argc, char** argv, std::size_t& count, std::string& only,
                   std::string& path, bool& forms) {
  bool counted = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "forms") {
      if (forms) return false;
      forms = true;
      continue;
    }
    if (arg == "random" || arg == "hostile" || arg == "uniform" || arg == "clusters" || arg == "all") {
      if (!only.empty()) return false;
      only = arg;
      continue;
    }
    if (arg == "fast" || arg == "arb" || arg == "compare") {
      if (!path.empty()) return false;
      path = arg;
      continue;
    }
    const bool digits = !arg.empty() && arg.size() <= 8 &&
                        arg.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long value = digits ? std::strtoul(arg.c_str(), nullptr, 10) : 0;
    if (counted || value < 1 || value > 10000000) return false;
    count = value;
    counted = true;
  }
  // The forms are timed on the random and hostile sets, by either path.
  return !forms || (path.empty() && (only.empty() || only == "random" || only == "hostile"));
}

int main(int argc, char** argv) {
  std::size_t count = 20000;
  std::string only, path;
  bool forms = false;
  if (!ReadArguments(argc, argv, count, only, path, forms)) {
    std::fprintf(stderr,
                 "usage: exact_bench [EQUATIONS] [random|hostile|uniform|clusters|all|forms] [fast|arb|compare]\n"
                 "       exact_bench [EQUATIONS] forms [random|hostile]\n"
                 "  EQUATIONS  equations per set, a whole number from 1 to 10000000"
                 " (default 20000)\n");
    return 2;
  }
  if (only == "all") only.clear();
  if (path.empty()) path = "fast";
  std::mt19937_64 rng(20240501);
  const std::vector<Texts> random = RandomSet(count, rng);
  const std::vector<Texts> hostile = HostileSet(count / 4 + 8, rng);
  // One untimed pass warms the caches and the allocator.
  for (std::size_t i = 0; i < std::min<std::size_t>(200, random.size()); ++i) exact::Solve(random[i], ".");
  if (forms) {
    // build/bench/exact_bench [count] forms: the forms and the digits;
    // with a set named, that set's forms alone.
    if (only != "hostile") FormsReport("random", random, only.empty());
    if (only != "random") FormsReport("hostile", hostile, only.empty());
    flint_cleanup();
    return 0;
  }
  exact::Budget budget;
  budget.fast = path != "arb";
  if (path == "compare") {
    const std::vector<Texts> uniform = exact_sets::UniformSet(count, rng);
    if (only.empty() || only == "random") Compare("random", random);
    if (only.empty() || only == "hostile") Compare("hostile", hostile);
    if (only.empty() || only == "uniform") Compare("uniform", uniform);
    // The two-cluster set costs a millisecond an equation by both paths:
    // a tenth of the count unless it is asked for alone.
    if (only.empty() || only == "clusters") {
      Compare("clusters", exact_sets::ClusterSet(only.empty() ? std::max<std::size_t>(count / 10, 1) : count, rng));
    }
    flint_cleanup();
    return 0;
  }
  if (only == "uniform") {
    Report("uniform", exact_sets::UniformSet(count, rng), budget);
  } else if (only == "clusters") {
    // Two clusters at once, 1e-30 to 1e-300 wide (exact_sets.h).
    Report("clusters", exact_sets::ClusterSet(count, rng), budget);
  } else {
    if (only != "hostile") Report("random", random, budget);
    if (only != "random") Report("hostile", hostile, budget);
  }
  flint_cleanup();
  return 0;
}
