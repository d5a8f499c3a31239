#include "exact_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using exact::Status;

// A root as its 17-digit texts and its multiplicity.
struct Expected {
  std::string re, im;
  int multiplicity;
};

struct Case {
  const char* name;
  std::array<std::string, 5> texts;
  Status status;
  int degree;
  std::vector<Expected> roots;
  std::string separator = ".";
};

std::string Describe(const exact::Result& r) {
  std::string s;
  for (const exact::ExactRoot& root : r.roots) {
    s += "(" + exact::ToText(root.re17) + ", " + exact::ToText(root.im17) + ") x" +
         std::to_string(root.multiplicity) + (root.certified ? "" : " uncertified") + "; ";
  }
  return s;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExactCases : public ::testing::TestWithParam<Case> {};

TEST_P(ExactCases, RootsAndMultiplicities) {
  const Case& c = GetParam();
  const exact::Result r = exact::Solve(c.texts, c.separator);
  EXPECT_EQ(r.status, c.status) << Describe(r);
  EXPECT_EQ(r.degree, c.degree);
  ASSERT_EQ(r.roots.size(), c.roots.size()) << Describe(r);
  for (std::size_t i = 0; i < c.roots.size(); ++i) {
    EXPECT_EQ(exact::ToText(r.roots[i].re17), c.roots[i].re) << i << ": " << Describe(r);
    EXPECT_EQ(exact::ToText(r.roots[i].im17), c.roots[i].im) << i << ": " << Describe(r);
    EXPECT_EQ(r.roots[i].multiplicity, c.roots[i].multiplicity) << i;
    EXPECT_TRUE(r.roots[i].certified) << i;
  }
}

const Case kCases[] = {
    {"TypedDecimalCluster",
     {"1", "-8.006", "24.036", "-32.072", "16.048"},
     Status::kCertified,
     4,
     {{"2", "0", 3}, {"2.006", "0", 1}}},
    {"ScaledUp",
     {"1", "-1.1e27", "4.1e53", "-6.1e79", "3e105"},
     Status::kCertified,
     4,
     {{"1e+26", "0", 1}, {"2e+26", "0", 1}, {"3e+26", "0", 1}, {"5e+26", "0", 1}}},
    {"ScaledDown",
     {"1", "-1.1e-9", "4.1e-19", "-6.1e-29", "3e-39"},
     Status::kCertified,
     4,
     {{"1e-10", "0", 1}, {"2e-10", "0", 1}, {"3e-10", "0", 1}, {"5e-10", "0", 1}}},
    {"ScaledFarDown",
     {"1", "-1.1e-27", "4.1e-55", "-6.1e-83", "3e-111"},
     Status::kCertified,
     4,
     {{"1e-28", "0", 1}, {"2e-28", "0", 1}, {"3e-28", "0", 1}, {"5e-28", "0", 1}}},
    {"FourFold", {"1", "-4", "6", "-4", "1"}, Status::kCertified, 4, {{"1", "0", 4}}},
    {"DoubleAndSimple",
     {"1", "-7", "17", "-17", "6"},
     Status::kCertified,
     4,
     {{"1", "0", 2}, {"2", "0", 1}, {"3", "0", 1}}},
    // (x - 1e14)(x - 2)(x - 1)(x + 1)
    {"SpreadSmallRoots",
     {"1", "-100000000000002", "199999999999999", "100000000000002", "-200000000000000"},
     Status::kCertified,
     4,
     {{"-1", "0", 1}, {"1", "0", 1}, {"2", "0", 1}, {"100000000000000", "0", 1}}},
    // (x - 1e15)(x - 1e7)^2(x - 1)
    {"SpreadDoubleRoot",
     {"1", "-1000000020000001", "20000001100000020000000", "-100000020000000100000000000000",
      "100000000000000000000000000000"},
     Status::kCertified,
     4,
     {{"1", "0", 1}, {"10000000", "0", 2}, {"1000000000000000", "0", 1}}},
    // (x^2 - 2e16 x + 1e32 + 1e14)(x^2 - 2x + 1.01)
    {"SpreadPairs",
     {"1", "-20000000000000002", "100000000000000040100000000000001.01",
      "-200000000000000020400000000000000", "101000000000000000101000000000000"},
     Status::kCertified,
     4,
     {{"1", "0.1", 1}, {"1", "-0.1", 1},
      {"10000000000000000", "10000000", 1}, {"10000000000000000", "-10000000", 1}}},
    {"Cubic", {"0", "2", "-3", "-3", "2"}, Status::kCertified, 3,
     {{"-1", "0", 1}, {"0.5", "0", 1}, {"2", "0", 1}}},
    {"Quadratic", {"0", "0", "1", "0", "2"}, Status::kCertified, 2,
     {{"0", "1.414213562373095", 1}, {"0", "-1.414213562373095", 1}}},
    {"Linear", {"0", "0", "0", "3", "1"}, Status::kCertified, 1, {{"-0.33333333333333333", "0", 1}}},
    {"LeadingZerosTyped", {" 0,000", "-0e7", "1", "-3", "2"}, Status::kCertified, 2,
     {{"1", "0", 1}, {"2", "0", 1}}, ","},
    {"AllZero", {"0", "0.0", "-0", "0e5", "0"}, Status::kAll, 0, {}},
    {"NonZeroConstant", {"0", "0", "0", "0", "-1e-400"}, Status::kNone, 0, {}},
    {"WideExponents", {"1e-300", "0", "0", "0", "-1e300"}, Status::kCertified, 4,
     {{"-1e+150", "0", 1}, {"1e+150", "0", 1}, {"0", "1e+150", 1}, {"0", "-1e+150", 1}}},
    // The double of 1e-400 is 0, the coefficient is not.
    {"UnderflowingLeading", {"0", "0", "0", "1e-400", "-1"}, Status::kCertified, 1,
     {{"1e+400", "0", 1}}},
    {"UnderflowingQuadratic", {"0", "0", "-1e-400", "0", "1"}, Status::kCertified, 2,
     {{"-1e+200", "0", 1}, {"1e+200", "0", 1}}},
    {"CommaSeparator", {"0", "0", "2", "-0,5", "0"}, Status::kCertified, 2,
     {{"0", "0", 1}, {"0.25", "0", 1}}, ","},
    {"ZeroRootTriple", {"1", "-2", "0", "0", "0"}, Status::kCertified, 4,
     {{"0", "0", 3}, {"2", "0", 1}}},
    {"InvalidText", {"1", "2", "x", "3", "4"}, Status::kNone, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
