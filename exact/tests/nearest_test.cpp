// The nearest root and its error, from the enclosures exactly: the right
// one of two roots closer than a double tells apart, 0 only for a point
// that is the root, and a tiny error right to its last bit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "exact_roots.h"

namespace {

struct NearestCase {
  const char* name;
  std::array<std::string, 5> texts;
  double re, im;
  std::ptrdiff_t index;
  const char* error17;
};

void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }

class ExactNearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(ExactNearest, IndexAndError) {
  const NearestCase& c = GetParam();
  const exact::Result r = exact::Solve(c.texts, ".");
  const exact::Nearest n = exact::NearestRoot(r, c.re, c.im);
  EXPECT_EQ(n.index, c.index);
  // The exact error to 17 digits, read as a double, is the double
  // nearest the error (none of these is near a double's rounding
  // boundary); below the double range, the smallest subnormal.
  const double want = std::max(std::strtod(c.error17, nullptr), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(n.error, std::string(c.error17) == "0" ? 0.0 : want) << c.error17;
}

const NearestCase kNearest[] = {
    // Roots 1 + 4.9e-324 and 2 - 1.2e-324 (and a tiny pair): the points 1
    // and 2 lie inside the stored enclosures, far narrower than they are.
    // The second error is E/8 and a little more (E the constant), just
    // above the tie at its 18th digit.
    {"BesideRootOne", {"1", "-3", "2", "0", "4.9406564584124654e-324"}, 1, 0, 0,
     "4.9406564584124654e-324"},
    {"BesideRootTwoBelowDoubles", {"1", "-3", "2", "0", "4.9406564584124654e-324"}, 2, 0, 1,
     "6.1758205730155818e-325"},
    // (x + 37000)(x + 37000 + 2.738e-21): -37000 is the second root exactly,
    // 7.4e-26 of its size from the first.
    {"ExactHitBesideANeighbour",
     {"0", "0", "1", "74000.000000000000000000002738", "1369000000.000000000000000101306"},
     -37000, 0, 1, "0"},
    {"PairExactHit", {"0", "0", "1", "2", "5"}, -1, -2, 1, "0"},
    // 2^-51 / sqrt(5).
    {"PairOneUlpAbove", {"0", "0", "1", "2", "5"}, -1, 2.0000000000000004, 0,
     "1.9860273225978184e-16"},
    // Equally near both roots of the pair: the first.
    {"RealPointBetweenPair", {"0", "0", "1", "2", "5"}, -1, 0, 0, "0.89442719099991588"},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactNearest, ::testing::ValuesIn(kNearest),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
