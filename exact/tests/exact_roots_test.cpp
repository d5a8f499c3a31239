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
    // Two pairs on the line Re x = 1/2 (the polynomial is even in x - 1/2):
    // equal real parts, so the smaller imaginary part first.
    {"PairsOnOneVerticalLine", {"-1", "2", "-14", "13", "-4"}, Status::kCertified, 4,
     {{"0.5", "0.25561995535072995", 1}, {"0.5", "-0.25561995535072995", 1},
      {"0.5", "3.5262811059849569", 1}, {"0.5", "-3.5262811059849569", 1}}},
    // Roots on and beside a 17-digit rounding boundary: the tie itself
    // goes to even; 1e-30 to either side decides it, which the fast test
    // of the rounding (good to a few parts in 1e19) must leave to the
    // exact one.
    {"LinearTie", {"0", "0", "0", "100000000000000000", "-100000000000000005"},
     Status::kCertified, 1, {{"1", "0", 1}}},
    {"LinearTieToEven", {"0", "0", "0", "100000000000000000", "-100000000000000015"},
     Status::kCertified, 1, {{"1.0000000000000002", "0", 1}}},
    {"QuadraticTie", {"0", "0", "1", "-400000000000000005e-17", "300000000000000015e-17"},
     Status::kCertified, 2, {{"1", "0", 1}, {"3", "0", 1}}},
    {"QuadraticJustAboveTie",
     {"0", "0", "1", "-4000000000000000050000000000001e-30", "3000000000000000150000000000003e-30"},
     Status::kCertified, 2, {{"1.0000000000000001", "0", 1}, {"3", "0", 1}}},
    {"QuadraticJustBelowTie",
     {"0", "0", "1", "-4000000000000000149999999999999e-30", "3000000000000000449999999999997e-30"},
     Status::kCertified, 2, {{"1.0000000000000001", "0", 1}, {"3", "0", 1}}},
    // sqrt(2) = 1.41421356237309504880..., 1.2e-18 of itself below the
    // boundary 1.41421356237309505.
    {"IrrationalNearTie", {"0", "0", "1", "0", "-2"}, Status::kCertified, 2,
     {{"-1.414213562373095", "0", 1}, {"1.414213562373095", "0", 1}}},
    // (x - 123.456)^4 - 1e-42 and (x + 7)^4 - 1e-78: four roots about the
    // centre at 10^-10.5 and 10^-19.5, which extended seeds see as one.
    {"NearFourFold",
     {"1", "-493824e-3", "91448303616e-6", "-7526561180811264e-9",
      "232299784284558852095999999999999999999999999999999e-42"},
     Status::kCertified,
     4,
     {{"123.45599999996838", "0", 1}, {"123.45600000003162", "0", 1},
      {"123.456", "3.1622776601683793e-11", 1}, {"123.456", "-3.1622776601683793e-11", 1}}},
    {"NearFourFoldDeep",
     {"1", "28", "294", "1372",
      "2400999999999999999999999999999999999999999999999999999999999999999999999999999999e-78"},
     Status::kCertified,
     4,
     {{"-7", "0", 1}, {"-7", "0", 1},
      {"-7", "3.1622776601683793e-20", 1}, {"-7", "-3.1622776601683793e-20", 1}}},
    // (x - 1)(x - 1 - 1e-15)((x - 2e-9)^2 + 1e-18): a close pair beside a
    // small complex pair.
    {"ClosePairAndSmallPair",
     {"1", "-2000000004000001e-15", "1000000008000001005000004e-24",
      "-4000000010000004000000005e-33", "5000000000000005e-33"},
     Status::kCertified,
     4,
     {{"1", "0", 1}, {"1.000000000000001", "0", 1}, {"2e-09", "1e-09", 1}, {"2e-09", "-1e-09", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Quartics with random integer roots, some repeated, typed as integers or
// scaled by a power of ten: the exact roots are exactly those integers.
TEST(ExactRandom, IntegerRootsAreExact) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> root(-30, 30);
  for (int n = 0; n < 300; ++n) {
    std::vector<long long> roots(4);
    for (auto& r : roots) r = root(rng);
    if (n % 3 == 0) roots[1] = roots[0];
    // The coefficients of prod (x - r), highest first.
    std::vector<long long> c{1};
    for (long long r : roots) {
      std::vector<long long> next(c.size() + 1, 0);
      for (std::size_t i = 0; i < c.size(); ++i) {
        next[i] += c[i];
        next[i + 1] -= c[i] * r;
      }
      c = next;
    }
    const std::string scale = n % 2 ? "e-3" : "";
    std::array<std::string, 5> texts;
    for (int i = 0; i < 5; ++i) texts[i] = std::to_string(c[i]) + scale;
    const exact::Result r = exact::Solve(texts, ".");
    ASSERT_EQ(r.status, Status::kCertified) << Describe(r);
    std::vector<long long> distinct = roots;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    ASSERT_EQ(r.roots.size(), distinct.size()) << Describe(r);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
      EXPECT_EQ(exact::ToText(r.roots[i].re17), std::to_string(distinct[i])) << Describe(r);
      EXPECT_EQ(exact::ToText(r.roots[i].im17), "0");
      EXPECT_EQ(r.roots[i].multiplicity,
                std::count(roots.begin(), roots.end(), distinct[i]));
    }
  }
}

// A near-four-fold root with 300-digit coefficients and a budget too small
// to separate it: not certified, each root with an enclosure.
TEST(ExactBudget, TinyBudgetGivesUncertified) {
  std::string big(300, '7');
  const std::array<std::string, 5> texts = {"1", "-4" + big, "6" + big, "-4", "1." + big + "1"};
  exact::Budget budget;
  budget.max_work = 0;
  budget.max_precision = 128;
  const exact::Result r = exact::Solve(texts, ".", budget);
  EXPECT_EQ(r.status, Status::kUncertified);
  EXPECT_FALSE(r.roots.empty());
  for (const auto& root : r.roots) EXPECT_FALSE(root.certified);
}

// A text of a megabyte is not worked on: not certified, no roots.
TEST(ExactBudget, HugeTextsAreRefusedAtOnce) {
  const std::string digits(1 << 20, '3');
  const exact::Result r = exact::Solve({digits, "1", "0.1", digits + "e-400", "1e-499"}, ".");
  EXPECT_EQ(r.status, Status::kUncertified);
  EXPECT_TRUE(r.too_large);
  EXPECT_TRUE(r.roots.empty());
}

// Round to more digits than 17 and the exact rational path; the nearest
// root of a value beyond the double range of the root.
TEST(ExactRound, DigitsAndNearest) {
  const exact::Result r = exact::Solve({"0", "0", "1", "0", "-2"}, ".");
  ASSERT_EQ(r.roots.size(), 2u);
  exact::Decimal d;
  ASSERT_TRUE(exact::Round(r, 1, false, 30, d));
  EXPECT_EQ(exact::ToText(d), "1.41421356237309504880168872421");
  ASSERT_TRUE(exact::Round(r, 1, false, 1, d));
  EXPECT_EQ(exact::ToText(d), "1");
  const exact::Result third = exact::Solve({"0", "0", "0", "3", "-1"}, ",");
  ASSERT_TRUE(exact::Round(third, 0, false, 40, d));
  EXPECT_EQ(exact::ToText(d, ","), "0,3333333333333333333333333333333333333333");
  // Ties of an exact rational go to even: 0.125 to two digits.
  const exact::Result eighth = exact::Solve({"0", "0", "0", "8", "-1"}, ".");
  ASSERT_TRUE(exact::Round(eighth, 0, false, 2, d));
  EXPECT_EQ(exact::ToText(d), "0.12");
  const exact::Nearest n = exact::NearestRoot(r, 1.4142135623730951, 0);
  EXPECT_EQ(n.index, 1);
  EXPECT_GT(n.error, 1e-17);
  EXPECT_LT(n.error, 1e-16);
  const exact::Result far = exact::Solve({"0", "0", "0", "1e-400", "-1"}, ".");
  const exact::Nearest f = exact::NearestRoot(far, 1e308, 0);
  EXPECT_EQ(f.index, 0);
  EXPECT_DOUBLE_EQ(f.error, 1.0);
  EXPECT_EQ(exact::NearestRoot(exact::Solve({"0", "0", "0", "0", "1"}, "."), 1, 1).index, -1);
  // A point that is the root itself has no error, although the root is
  // known only as a ball (x^2 + 2x + 5 has the roots -1 +- 2i).
  const exact::Result pair = exact::Solve({"0", "0", "1", "2", "5"}, ".");
  EXPECT_EQ(exact::NearestRoot(pair, -1, 2).error, 0.0);
  EXPECT_EQ(exact::NearestRoot(pair, -1, -2).error, 0.0);
  EXPECT_GT(exact::NearestRoot(pair, -1, 2.0000000000000004).error, 0.0);
}

// The enclosure texts, written on demand, hold the root.
TEST(ExactRound, EnclosureOnDemand) {
  const exact::Result r = exact::Solve({"0", "0", "1", "0", "-2"}, ".");
  ASSERT_EQ(r.roots.size(), 2u);
  const exact::Enclosure e = exact::EnclosureOf(r, 1, false);
  EXPECT_EQ(e.mid.substr(0, 22), "1.41421356237309504880") << e.mid;
  EXPECT_NE(e.rad, "0");
  EXPECT_LT(std::stod(e.rad), 1e-25);
  EXPECT_EQ(exact::EnclosureOf(r, 1, true).mid, "0");
  EXPECT_EQ(exact::EnclosureOf(r, 1, true).rad, "0");
  EXPECT_EQ(exact::EnclosureOf(r, 2, false).mid, "0");
  const exact::Result half = exact::Solve({"0", "0", "0", "2", "-1"}, ".");
  EXPECT_EQ(exact::EnclosureOf(half, 0, false).mid, "0.5");
  EXPECT_EQ(exact::EnclosureOf(half, 0, false).rad, "0");
}

TEST(ExactText, PrintfLikeForms) {
  EXPECT_EQ(exact::ToText({false, "15", 400}), "1.5e+400");
  EXPECT_EQ(exact::ToText({false, "1", -5}), "1e-05");
  EXPECT_EQ(exact::ToText({true, "5", -1}), "-0.5");
  EXPECT_EQ(exact::ToText({false, "1", -4}), "0.0001");
  EXPECT_EQ(exact::ToText({false, "12345678901234567", 16}), "12345678901234567");
  EXPECT_EQ(exact::ToText({false, "1", 17}), "1e+17");
  EXPECT_EQ(exact::ToText({false, "25", 2}, ","), "250");
  EXPECT_EQ(exact::ToText({false, "25", 0}, ","), "2,5");
}

}  // namespace
