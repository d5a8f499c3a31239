// The nearest root and its error, from the enclosures exactly: the right
// one of two roots closer than a double tells apart, 0 only for a point
// that is the root, and a tiny error right to its last bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <acb_poly.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpz_poly.h>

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

// Cases whose error is not rounded from the enclosures a solve leaves:
// the point so near its root that the error needs the root to far more
// bits, two roots nearer alike than the midpoints tell, exactly equally
// near roots, and an error exactly halfway between two doubles. Each is
// asked of both paths and checked against a reference computed here at
// 4096 bits from the integer polynomial, with Arb's own root finder.
struct RoundingCase {
  const char* name;
  std::array<std::string, 5> texts;  // integers or plain decimals, "e" exponent
  double re, im;
  std::ptrdiff_t index;  // in display order
};

void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.name; }

// The text as an exact rational.
void ReadText(const std::string& text, fmpq_t out) {
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  long exponent = e == std::string::npos ? 0 : std::strtol(text.c_str() + e + 1, nullptr, 10);
  const std::size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    exponent -= static_cast<long>(mantissa.size() - point - 1);
    mantissa.erase(point, 1);
  }
  fmpz_t ten;
  fmpz_init_set_ui(ten, 10);
  fmpz_set_str(fmpq_numref(out), mantissa.c_str(), 10);
  fmpz_one(fmpq_denref(out));
  fmpz_pow_ui(ten, ten, static_cast<ulong>(std::labs(exponent)));
  fmpz_mul(exponent >= 0 ? fmpq_numref(out) : fmpq_denref(out),
           exponent >= 0 ? fmpq_numref(out) : fmpq_denref(out), ten);
  fmpq_canonicalise(out);
  fmpz_clear(ten);
}

// The reference: every root of the squarefree part to 4096 bits, the root
// nearest w with its relative error rounded to a double (the smallest
// subnormal below the double range), and whether another root is as near
// to all those bits.
struct Reference {
  std::vector<double> re, im;  // the roots, for matching the result's
  std::vector<double> error;   // each root's error, rounded
  std::vector<char> decided;   // whether that rounding is sure
  std::vector<char> nearest;   // no other root is nearer
};

Reference Compute(const std::array<std::string, 5>& texts, double wre, double wim) {
  constexpr slong kPrec = 4096;
  fmpq_t q[5];
  fmpz_t lcm;
  fmpz_init_set_ui(lcm, 1);
  for (int i = 0; i < 5; ++i) {
    fmpq_init(q[i]);
    ReadText(texts[4 - i], q[i]);  // q[i] of x^i
    fmpz_lcm(lcm, lcm, fmpq_denref(q[i]));
  }
  fmpz_poly_t p, dp, g, sq;
  fmpz_poly_init(p);
  fmpz_poly_init(dp);
  fmpz_poly_init(g);
  fmpz_poly_init(sq);
  for (int i = 0; i < 5; ++i) {
    fmpz_t c;
    fmpz_init(c);
    fmpz_divexact(c, lcm, fmpq_denref(q[i]));
    fmpz_mul(c, c, fmpq_numref(q[i]));
    fmpz_poly_set_coeff_fmpz(p, i, c);
    fmpz_clear(c);
    fmpq_clear(q[i]);
  }
  fmpz_clear(lcm);
  fmpz_poly_derivative(dp, p);
  fmpz_poly_gcd(g, p, dp);
  fmpz_poly_div(sq, p, g);
  const slong d = fmpz_poly_degree(sq);
  acb_poly_t f;
  acb_poly_init(f);
  acb_poly_set_fmpz_poly(f, sq, kPrec);
  acb_ptr roots = _acb_vec_init(d);
  // Roots 1e-162 apart need more than the default iterations.
  const slong found = acb_poly_find_roots(roots, f, nullptr, 2000, kPrec);
  EXPECT_EQ(found, d) << "the reference did not isolate the roots";
  Reference ref;
  acb_t w, t;
  arb_t error, modulus;
  acb_init(w);
  acb_init(t);
  arb_init(error);
  arb_init(modulus);
  acb_set_d_d(w, wre, wim);
  std::vector<arb_struct> errors(static_cast<std::size_t>(d));
  std::vector<arb_struct> distances(static_cast<std::size_t>(d));
  for (slong j = 0; j < d; ++j) {
    ref.re.push_back(arf_get_d(arb_midref(acb_realref(roots + j)), ARF_RND_NEAR));
    ref.im.push_back(arf_get_d(arb_midref(acb_imagref(roots + j)), ARF_RND_NEAR));
    arb_init(&distances[j]);
    arb_init(&errors[j]);
    acb_sub(t, roots + j, w, kPrec);
    acb_abs(&distances[j], t, kPrec);
    acb_abs(modulus, roots + j, kPrec);
    arb_set(&errors[j], &distances[j]);
    if (!arb_contains_zero(modulus)) arb_div(&errors[j], &errors[j], modulus, kPrec);
  }
  const auto to_double = [](const arf_t x) {
    return std::max(arf_get_d(x, ARF_RND_NEAR), std::numeric_limits<double>::denorm_min());
  };
  arf_t low, high;
  arf_init(low);
  arf_init(high);
  for (slong j = 0; j < d; ++j) {
    const arb_struct* e = &errors[j];
    arb_get_lbound_arf(low, e, kPrec);
    arb_get_ubound_arf(high, e, kPrec);
    ref.error.push_back(to_double(arb_midref(e)));
    ref.decided.push_back(to_double(low) == to_double(high));
    bool nearest = true;
    for (slong k = 0; k < d; ++k) nearest = nearest && !arb_lt(&distances[k], &distances[j]);
    ref.nearest.push_back(nearest);
  }
  arf_clear(low);
  arf_clear(high);
  for (slong j = 0; j < d; ++j) {
    arb_clear(&distances[j]);
    arb_clear(&errors[j]);
  }
  acb_clear(w);
  acb_clear(t);
  arb_clear(error);
  arb_clear(modulus);
  _acb_vec_clear(roots, d);
  acb_poly_clear(f);
  fmpz_poly_clear(p);
  fmpz_poly_clear(dp);
  fmpz_poly_clear(g);
  fmpz_poly_clear(sq);
  return ref;
}

class ExactNearestRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(ExactNearestRounding, BothPathsGiveTheReferenceRounding) {
  const RoundingCase& c = GetParam();
  const Reference ref = Compute(c.texts, c.re, c.im);
  exact::Budget arb;
  arb.fast = false;
  for (const exact::Budget& budget : {exact::Budget(), arb}) {
    SCOPED_TRACE(budget.fast ? "default (fast path where it decides)" : "Arb path");
    const exact::Result r = exact::Solve(c.texts, ".", budget);
    ASSERT_EQ(r.status, exact::Status::kCertified);
    const exact::Nearest n = exact::NearestRoot(r, c.re, c.im);
    ASSERT_EQ(n.index, c.index);
    // The reference root the result's root is.
    const double re = std::strtod(exact::ToText(r.roots[c.index].re17).c_str(), nullptr);
    const double im = std::strtod(exact::ToText(r.roots[c.index].im17).c_str(), nullptr);
    std::size_t same = 0;
    for (std::size_t j = 1; j < ref.re.size(); ++j) {
      if (std::hypot(ref.re[j] - re, ref.im[j] - im) < std::hypot(ref.re[same] - re, ref.im[same] - im)) same = j;
    }
    EXPECT_TRUE(ref.nearest[same]) << "not the nearest root";
    ASSERT_TRUE(ref.decided[same]);
    EXPECT_EQ(n.error, ref.error[same]) << std::hexfloat << n.error << " against " << ref.error[same];
  }
}

// Errors exactly halfway between two doubles, which no ball about them
// decides: rounded to even on both paths (and just off the tie, to the
// side it lies on). The roots are rational; the fast path, which knows no
// exact parts, must find that out.
TEST(ExactNearestRounding, AnErrorOnATieRoundsToEvenOnBothPaths) {
  struct Tie {
    std::array<std::string, 5> texts;
    double w;
    std::ptrdiff_t index;
    double even, beside;  // the error at w, and at the next double below w
  };
  const Tie ties[] = {
      // Root 1: error 1/2 + 2^-54, between 1/2 and 1/2 + 2^-53.
      {{"0", "0", "1", "-3", "2"}, 0.5 - 0x1p-54, 0, 0.5, 0.5 + 0x1p-53},
      // Root 1/3 of 3x^2 - 7x + 2, which no binary midpoint is: error
      // 1 - 3w = 3/4 + 2^-54, between 3/4 and 3/4 + 2^-53.
      {{"0", "0", "3", "-7", "2"}, 1501199875790165 * 0x1p-54, 0, 0.75, 0.75 + 0x1p-53},
  };
  exact::Budget arb;
  arb.fast = false;
  for (const Tie& tie : ties) {
    for (const exact::Budget& budget : {exact::Budget(), arb}) {
      SCOPED_TRACE(tie.texts[3] + (budget.fast ? " default" : " Arb path"));
      const exact::Result r = exact::Solve(tie.texts, ".", budget);
      const exact::Nearest n = exact::NearestRoot(r, tie.w, 0);
      EXPECT_EQ(n.index, tie.index);
      EXPECT_EQ(n.error, tie.even) << std::hexfloat << n.error;
      EXPECT_EQ(exact::NearestRoot(r, std::nextafter(tie.w, 0.0), 0).error, tie.beside);
    }
  }
}

const RoundingCase kRounding[] = {
    // A root 1e-39 below 1: the error at 1 needs the root to some 190
    // bits; just below 1 the error is about 2^-53.
    {"OneBesideARootTenToTheMinus39", {"1e39", "-1e39", "0", "0", "1"}, 1, 0, 1},
    {"JustBelowOneBesideTheSameRoot", {"1e39", "-1e39", "0", "0", "1"}, 1 - 0x1p-53, 0, 1},
    // A pair 1e-35 from a point on the line through it.
    {"PairBesideAPoint", {"1e35", "0", "-2e35", "0", "2.0000000000000001e35"}, 1, 0, 2},
    // +-sqrt 2 from 1e-35: the midpoints alone see them equally near.
    {"TwoRootsNearlyEquidistant", {"0", "0", "1", "0", "-2"}, 1e-35, 0, 1},
    {"TwoRootsNearlyEquidistantFromBelow", {"0", "0", "1", "0", "-2"}, -1e-35, 0, 0},
    // Exactly equally near: the first in display order.
    {"FourRootsEquallyNear", {"1", "0", "0", "0", "-4"}, 0, 0, 0},
    {"OnePlusMinusRootTwoFromOne", {"0", "0", "1", "-2", "-1"}, 1, 0, 0},
    // (x - 1)(x - 2) + 1e-22 to 1e-30 from 1: the point is outside
    // the stored enclosure of its root but nearer it than the midpoint
    // is good for, so the first error ball is wide and its midpoint wrong.
    {"OneBesideARootTenToTheMinus22", {"0", "0", "1", "-3", "2.0000000000000000000001"}, 1, 0, 0},
    {"OneBesideARootThreeTimesTenToTheMinus23", {"0", "0", "1", "-3", "2.00000000000000000000003"}, 1, 0, 0},
    {"OneBesideARootTenToTheMinus24", {"0", "0", "1", "-3", "2.000000000000000000000001"}, 1, 0, 0},
    {"OneBesideARootTenToTheMinus30", {"0", "0", "1", "-3", "2.000000000000000000000000000001"}, 1, 0, 0},
    // Errors below and at the foot of the double range.
    {"TinyErrorBelowDoubles", {"1", "-3", "2", "0", "4.9406564584124654e-324"}, 2, 0, 1},
    {"TinyErrorAtTheSmallestSubnormal", {"1", "-3", "2", "0", "4.9406564584124654e-324"}, 1, 0, 0},
    {"TinyErrorInTheDoubleRange", {"0", "0", "1", "-3", "2.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001"}, 1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactNearestRounding, ::testing::ValuesIn(kRounding),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
