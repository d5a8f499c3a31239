// The budget counts work, not time: one input gives the same result on any
// machine and under any load. With the budget shrunk so that a hard input
// sits at its edge, solves on many threads at once, beside threads that
// only keep the cores busy, must all agree with the solve made alone.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "exact_roots.h"

namespace {

std::string Describe(const exact::Result& r) {
  std::string s = r.status == exact::Status::kCertified ? "certified:" : "uncertified:";
  for (std::size_t i = 0; i < r.roots.size(); ++i) {
    const exact::ExactRoot& root = r.roots[i];
    s += " (" + exact::ToText(root.re17) + ", " + exact::ToText(root.im17) + ")" +
         (root.certified ? "" : "?") + " [" + exact::EnclosureOf(r, i, false).mid + ", " +
         exact::EnclosureOf(r, i, true).mid + "]";
  }
  return s + " work " + std::to_string(r.work);
}

// Roots from 1e-914 to 1e+849 and a real part 1e-489 beside an imaginary
// one of 1e+20: certified only after several precision steps.
const std::array<std::string, 5> kHard = {"-0.88458741131662155e-430", "-0.9744575907826396e419",
                                          "-0.18935663833090066e-68",
                                          "-0.56096507856107503e461",
                                          "-0.037235712488462025e-451"};

TEST(ExactBudget, WorkIsCountedNotTimed) {
  const exact::Result alone = exact::Solve(kHard, ".");
  ASSERT_EQ(alone.status, exact::Status::kCertified) << Describe(alone);
  ASSERT_GT(alone.work, 1000);

  // Just enough, a little short, and far short: the edge of the budget
  // either way.
  std::vector<exact::Budget> budgets(4);
  budgets[0].max_work = alone.work;
  budgets[1].max_work = alone.work - 1;
  budgets[2].max_work = alone.work / 2;
  budgets[3].max_work = alone.work / 4;
  std::vector<std::string> expected;
  for (const exact::Budget& b : budgets) expected.push_back(Describe(exact::Solve(kHard, ".", b)));
  EXPECT_EQ(expected[0], Describe(alone));
  EXPECT_EQ(expected[3].rfind("uncertified", 0), 0u) << expected[3];

  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  std::atomic<bool> stop{false};
  std::vector<std::thread> load;
  for (unsigned i = 0; i < cores; ++i) {
    load.emplace_back([&stop] {
      volatile unsigned long spin = 0;
      while (!stop.load(std::memory_order_relaxed)) spin = spin + 1;
    });
  }
  constexpr int kThreads = 8, kRounds = 3;
  std::vector<std::vector<std::string>> got(kThreads);
  std::vector<std::thread> solvers;
  for (int t = 0; t < kThreads; ++t) {
    solvers.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (const exact::Budget& b : budgets) got[t].push_back(Describe(exact::Solve(kHard, ".", b)));
      }
      exact::ReleaseThreadCaches();
    });
  }
  for (std::thread& s : solvers) s.join();
  stop = true;
  for (std::thread& l : load) l.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(got[t].size(), budgets.size() * kRounds);
    for (std::size_t i = 0; i < got[t].size(); ++i) {
      EXPECT_EQ(got[t][i], expected[i % budgets.size()]) << "thread " << t << " solve " << i;
    }
  }
}

}  // namespace

namespace {

// x^2 (x + 1)^2 + 1e-300: pairs 1e-150 about 0 and about -1, which a
// budget of a few hundred units leaves unproved. What they show is the
// same on every run, and each part's digits lie in its enclosure, which
// holds the root (the imaginary parts, 1e-150, inside the enclosures of
// the parts shown as 0).
TEST(ExactBudget, UnprovedRootsShowTheirEnclosures) {
  const std::array<std::string, 5> texts = {"1", "2", "1", "0", "1e-300"};
  exact::Budget small;
  small.max_work = 3000;
  const exact::Result r = exact::Solve(texts, ".", small);
  ASSERT_EQ(r.status, exact::Status::kUncertified);
  ASSERT_EQ(r.roots.size(), 4u);
  EXPECT_EQ(Describe(exact::Solve(texts, ".", small)), Describe(r));
  for (std::size_t i = 0; i < r.roots.size(); ++i) {
    EXPECT_FALSE(r.roots[i].certified);
    for (bool imag : {false, true}) {
      const exact::Enclosure e = exact::EnclosureOf(r, i, imag);
      const long double mid = std::strtold(e.mid.c_str(), nullptr);
      const long double rad = std::strtold(e.rad.c_str(), nullptr);
      const exact::Decimal& shown = imag ? r.roots[i].im17 : r.roots[i].re17;
      const long double value = std::strtold(exact::ToText(shown).c_str(), nullptr);
      EXPECT_LE(std::fabs(value - mid), rad + 1e-16L * std::fabs(mid)) << i << " " << e.mid << " +- " << e.rad;
      if (imag) {
        EXPECT_GE(rad, 1e-151L) << i;
      }
    }
    const long double re = std::strtold(exact::ToText(r.roots[i].re17).c_str(), nullptr);
    EXPECT_TRUE(std::fabs(re) < 1e-15L || std::fabs(re + 1) < 1e-15L) << i;
  }
}

}  // namespace
