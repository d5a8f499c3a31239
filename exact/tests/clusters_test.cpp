// Two clusters of roots at once (cluster_cases.h and the generated set of
// exact_sets.h): every root proved, well inside the work budget.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cluster_cases.h"
#include "exact_roots.h"
#include "exact_sets.h"

namespace {

using cluster_cases::Case;

std::string Roots(const exact::Result& r) {
  std::string s;
  for (const exact::ExactRoot& root : r.roots) {
    if (!s.empty()) s += ", ";
    s += exact::ToText(root.re17) + " " + exact::ToText(root.im17) + (root.certified ? "" : "?");
  }
  return s;
}

// A quarter of the default budget: these must not sit near its edge.
exact::Budget Quarter() {
  exact::Budget budget;
  budget.max_work /= 4;
  return budget;
}

class TwoClusters : public ::testing::TestWithParam<Case> {};

TEST_P(TwoClusters, CertifiedWellWithinTheBudget) {
  const Case& c = GetParam();
  const exact::Result r = exact::Solve(c.texts, ".", Quarter());
  EXPECT_EQ(r.status, exact::Status::kCertified);
  EXPECT_EQ(Roots(r), c.roots);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoClusters, ::testing::ValuesIn(cluster_cases::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind the generator makes (pairs real or complex, centres rational,
// irrational or complex, decades apart, factors over the rationals),
// widths 1e-30 to 1e-300.
TEST(TwoClustersGenerated, AllCertifiedWellWithinTheBudget) {
  std::mt19937_64 rng(16);
  const auto set = exact_sets::ClusterSet(900, rng);
  int unproved = 0;
  for (const auto& t : set) {
    const exact::Result r = exact::Solve(t, ".", Quarter());
    if (r.status != exact::Status::kCertified && ++unproved <= 3) {
      ADD_FAILURE() << t[0] << " | " << t[1] << " | " << t[2] << " | " << t[3] << " | " << t[4]
                    << ": " << Roots(r);
    }
  }
  EXPECT_EQ(unproved, 0);
}

}  // namespace
