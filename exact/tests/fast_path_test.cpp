// The fast path against the Arb path: every answer a caller can ask for
// (exact_sets::Answers) alike on samples of the benchmark sets and on
// rounding ties; each kind of equation the fast path leaves to the Arb
// path; and the proof's disks against the Arb path's enclosures.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "exact_roots.h"
#include "exact_sets.h"
#include "fast_nearest_point.h"
#include "fast_path.h"
#include "fast_wide.h"
#include "form_texts.h"
#include "forms/forms.h"
#include "internal.h"

#include <arb_fmpz_poly.h>

namespace {

using exact::detail::RouteOf;
using exact::detail::TookFastPath;
using Route = exact::detail::fast::Route;
using exact_sets::Texts;

// Texts of the integer polynomial (x - a1/den)(x - a2/den) ... times den
// for each real root and den^2 ((x - re/den)^2 + (im/den)^2) for each pair,
// written with a common power of ten: roots given as exact decimals.
struct Roots {
  std::vector<const char*> real;                   // integers over 10^scale
  std::vector<std::pair<const char*, const char*>> pairs;
  long scale;
};

Texts FromRoots(const Roots& r) {
  fmpz_poly_t p;
  fmpz_poly_init(p);
  fmpz_poly_set_ui(p, 1);
  fmpz_t den, a, b;
  fmpz_init(den);
  fmpz_init(a);
  fmpz_init(b);
  exact_sets::SetPow10(den, r.scale);
  for (const char* x : r.real) {
    fmpz_set_str(a, x, 10);
    exact_sets::MulLinear(p, a, den);
  }
  for (const auto& pair : r.pairs) {
    fmpz_set_str(a, pair.first, 10);
    fmpz_set_str(b, pair.second, 10);
    exact_sets::MulPair(p, a, b, den);
  }
  fmpz_poly_content(a, p);
  fmpz_poly_scalar_divexact_fmpz(p, p, a);
  Texts t = exact_sets::FromPoly(p);
  fmpz_clear(den);
  fmpz_clear(a);
  fmpz_clear(b);
  fmpz_poly_clear(p);
  return t;
}

void ExpectSameAnswers(const Texts& t, const std::string& name) {
  const exact::Result fast = exact::Solve(t, ".");
  const exact::Result arb = exact_sets::SolveArb(t);
  EXPECT_EQ(exact_sets::Answers(fast), exact_sets::Answers(arb))
      << name << ": " << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4];
}

TEST(FastPath, AnswersAsTheArbPathOnSamplesOfTheBenchmarkSets) {
  std::mt19937_64 rng(20261225);
  const std::vector<Texts> uniform = exact_sets::UniformSet(300, rng);
  std::size_t fast = 0;
  for (const Texts& t : uniform) {
    fast += TookFastPath(exact::Solve(t, "."));
    ExpectSameAnswers(t, "uniform");
  }
  // Every one of these is an ordinary equation: without the fast path
  // taken the comparison would prove nothing.
  EXPECT_EQ(fast, uniform.size());
  fast = 0;
  const std::vector<Texts> random = exact_sets::RandomSet(400, rng);
  for (const Texts& t : random) {
    fast += TookFastPath(exact::Solve(t, "."));
    ExpectSameAnswers(t, "random");
  }
  EXPECT_GT(fast, random.size() * 3 / 4);
  for (const Texts& t : exact_sets::HostileSet(160, rng)) ExpectSameAnswers(t, "hostile");
}

// Roots on a 17-digit rounding boundary and 1e-30 or 1e-22 beside one, in
// quartics with real roots and with pairs. Most of these texts are longer
// than the fast path reads (kShortTies below are not); a tie cannot be
// decided from any enclosure, so those go to the Arb path, which rounds
// them to even.
struct TieCase {
  const char* name;
  Roots roots;
  bool tie;
};

const TieCase kTies[] = {
    {"RealTie", {{"100000000000000005", "200000000000000000"}, {{"0", "100000000000000000"}}, 17}, true},
    {"RealTieToEven",
     {{"100000000000000015", "-300000000000000000"}, {{"50000000000000000", "70000000000000000"}}, 17},
     true},
    {"RealJustAboveTie",
     {{"1000000000000000050000000000001", "2000000000000000000000000000000",
       "-7000000000000000000000000000000", "13000000000000000000000000000000"}, {}, 30},
     false},
    {"RealJustBelowTie",
     {{"1000000000000000049999999999999", "2000000000000000000000000000000"},
      {{"1000000000000000000000000000000", "3000000000000000000000000000000"}}, 30},
     false},
    {"RealPartOfPairTie", {{"100000000000000000", "300000000000000000"}, {{"100000000000000015", "300000000000000000"}}, 17}, true},
    {"ImaginaryPartTie", {{}, {{"100000000000000000", "250000000000000005"}, {"-300000000000000000", "100000000000000000"}}, 17}, true},
    {"ImaginaryJustBesideTie",
     {{}, {{"1000000000000000000000", "2500000000000000050001"}, {"-3000000000000000000000", "999999999999999950001"}}, 21},
     false},
    // Just under 1, the decade below rounds to "1" only from 1 - 5e-18 on.
    {"JustUnderOneRoundsToOne",
     {{"999999999999999996", "3000000000000000000"}, {{"-1000000000000000000", "2000000000000000000"}}, 18},
     false},
    {"JustUnderOneStaysBelow",
     {{"999999999999999994", "-3000000000000000000"}, {{"1000000000000000000", "2000000000000000000"}}, 18},
     false},
    // 1e-24 beside a tie with a second root 1e-12 away: the disks are far
    // wider than 1e-24 and must keep the rounding open.
    {"NearTieBesideANeighbour",
     {{"1000000000000000050000001", "1000000000001000050000001"}, {{"0", "1000000000000000000000000"}}, 24},
     false},
    {"NearTieBesideANeighbourBelow",
     {{"1000000000000000049999999", "1000000000001000049999999"}, {{"0", "1000000000000000000000000"}}, 24},
     false},
    {"NearTieOfAPairBesideANeighbour",
     {{}, {{"2000000000000000000000000", "1000000000000000050000001"},
           {"2000000000000000000000000", "1000000000001000050000001"}}, 24},
     false},
    {"NearTieOfAPairBesideANeighbourBelow",
     {{}, {{"2000000000000000000000000", "1000000000000000049999999"},
           {"2000000000000000000000000", "1000000000001000049999999"}}, 24},
     false},
};

// Ties and near ties in texts the fast path reads: (1e17 x - N)(x^3 - 2)
// with a root N / 1e17, and a pair whose real part is a tie.
struct ShortTie {
  const char* name;
  Texts texts;
  bool fast;
};

const ShortTie kShortTies[] = {
    {"RealTie", {"100000000000000000", "-100000000000000005", "0", "-200000000000000000", "200000000000000010"}, false},
    {"RealTieToEven", {"100000000000000000", "-100000000000000015", "0", "-200000000000000000", "200000000000000030"}, false},
    // A hundredth of a unit above and below the tie.
    {"RealNearTieAbove", {"1000000000000000000", "-1000000000000000051", "0", "-2000000000000000000", "2000000000000000102"}, true},
    {"RealNearTieBelow", {"1000000000000000000", "-1000000000000000049", "0", "-2000000000000000000", "2000000000000000098"}, true},
    // (x^2 - c x + 5)(x^2 + 2x + 3), c = 2.0000000000000001: a pair with
    // real part is 1.00000000000000005; then c a little smaller.
    {"RealPartOfPairTie", {"1", "-1e-16", "3.9999999999999998", "3.9999999999999997", "15"}, false},
    {"RealPartOfPairShortOfTie",
     {"1", "-9.8e-17", "3.999999999999999804", "3.999999999999999706", "15"}, true},
};

TEST(FastPath, TiesAndNearTiesAnswerAsTheArbPath) {
  for (const TieCase& c : kTies) {
    const Texts t = FromRoots(c.roots);
    ExpectSameAnswers(t, c.name);
    // Double-double rounding never decides a tie (the exact route may:
    // it rounds exact rationals exactly).
    if (c.tie) {
      EXPECT_NE(RouteOf(exact::Solve(t, ".")), Route::kDoubleDouble) << c.name;
    }
  }
  for (const ShortTie& c : kShortTies) {
    ExpectSameAnswers(c.texts, c.name);
    EXPECT_EQ(RouteOf(exact::Solve(c.texts, ".")) == Route::kDoubleDouble, c.fast) << c.name;
  }
}

// The double-double rounding against the exact rounding of the interval's
// ends (rounding is monotone: the interval rounds alike when its ends do):
// whenever it decides, both ends round to its answer. Midpoints on, beside
// and between rounding boundaries, at the decades' edges, with radii from
// none to wider than a unit.
TEST(FastRounding, DecidesOnlyAsTheRoundingOfBallsDoes) {
  std::mt19937_64 rng(3);
  std::uniform_int_distribution<std::uint64_t> digits(10000000000000000ull, 99999999999999999ull);
  std::uniform_int_distribution<int> decade(-60, 60);
  const double offsets[] = {0, 1e-15, -1e-15, 1e-12, -1e-12, 0.049, -0.051, 0.2, -0.45, 0.5, -0.5};
  const double radii[] = {0, 1e-35, 1e-30, 1e-20, 1e-18, 4e-17, 1e-16};
  const std::uint64_t edges[] = {10000000000000000ull, 99999999999999999ull};
  int decided = 0, cases = 0;
  for (int n = 0; n < 3000; ++n) {
    const std::uint64_t k = n % 10 == 0 ? edges[(n / 10) % 2] : digits(rng);
    const int e = decade(rng);
    for (double offset : offsets) {
      for (double radius : radii) {
        // mid = (k + 1/2 + offset) 10^(e - 16) in double-double, its
        // rounding no matter: the ball is made from the same two doubles.
        exact::detail::fast::DD mid = exact::detail::fast::Mul(
            exact::detail::fast::Add(
                {static_cast<double>(k),
                 static_cast<double>(static_cast<long long>(k) -
                                     static_cast<long long>(static_cast<double>(k)))},
                {0.5 + offset, 0}),
            {std::pow(10.0, e - 16), 0});
        if (n % 2) mid = exact::detail::fast::Neg(mid);
        const double rad = std::fabs(mid.hi) * radius;
        exact::Decimal fast, exact_rounding;
        ++cases;
        if (!exact::detail::fast::RoundInterval17(mid, rad, fast)) continue;
        ++decided;
        for (double side : {-rad, rad}) {
          exact::detail::Arf end, part;
          arf_set_d(end, mid.hi);
          arf_set_d(part, mid.lo);
          arf_add(end, end, part, ARF_PREC_EXACT, ARF_RND_DOWN);
          arf_set_d(part, side);
          arf_add(end, end, part, ARF_PREC_EXACT, ARF_RND_DOWN);
          exact::detail::Fmpq q;
          arf_get_fmpq(q, end);
          exact::detail::RoundRational(q, 17, exact_rounding);
          ASSERT_EQ(exact::ToText(fast), exact::ToText(exact_rounding))
              << k << "e" << e << " " << offset << " " << radius;
        }
      }
    }
  }
  // Most of these decide: a test that gave up far more often would only
  // leave them to the slower rounding of balls.
  EXPECT_GT(decided, cases / 2);
}

// Each kind of equation the double-double route leaves to the exact
// route, to the wide one or to the Arb path, with the answers unchanged;
// and, beside them, the ordinary ones it takes.
struct RouteCase {
  const char* name;
  Texts texts;
  Route route;
  const char* separator = ".";
};

const RouteCase kRoutes[] = {
    {"DoubleRoot", {"1", "-7", "17", "-17", "6"}, Route::kExact},
    {"FourFold", {"1", "-4", "6", "-4", "1"}, Route::kExact},
    // (x - 1)(x - 1 - 1e-15)(x^2 + 1): two roots closer than the disks.
    {"Cluster", FromRoots({{"1000000000000000", "1000000000000001"}, {{"0", "1000000000000000"}}, 15}), Route::kExact},
    {"NearPairs", FromRoots({{}, {{"1000000000", "1"}, {"1000000000", "2"}}, 9}), Route::kExact},
    {"UndecidedRounding", FromRoots(kTies[0].roots), Route::kExact},
    {"LongText", {"1.00000000000000000001", "-7", "17", "-17", "5"}, Route::kArb},
    {"LongTextOfZeros", {"1.0000000000000000000000000", "-7", "17", "-17", "5"}, Route::kDoubleDouble},
    {"ExponentsFarApart", {"1e-300", "0", "0", "0", "-1e300"}, Route::kExact},
    {"CommonHugeExponent", {"1e400", "-7e400", "17e400", "-17e400", "5e400"}, Route::kDoubleDouble},
    // Roots at zero come off exactly; what is left must be of degree 2 or
    // more, and the zero root goes between the negative and positive ones.
    {"RootAtZero", {"1", "-7", "17", "-17", "0"}, Route::kDoubleDouble},
    {"RootAtZeroAmongRealRoots", {"1", "-2", "-5", "6", "0"}, Route::kDoubleDouble},
    {"DoubleRootAtZeroAndAPair", {"1", "2", "3", "0", "0"}, Route::kDoubleDouble},
    {"TripleRootAtZero", {"1", "-2", "0", "0", "0"}, Route::kExact},
    {"Linear", {"0", "0", "0", "3", "1"}, Route::kExact},
    {"PurelyImaginaryPair", {"0", "0", "1", "0", "2"}, Route::kExact},
    {"PairsOnOneVerticalLine", {"-1", "2", "-14", "13", "-4"}, Route::kExact},
    {"Quadratic", {"0", "0", "1", "-3", "2"}, Route::kDoubleDouble},
    {"CubicWithPair", {"0", "1", "-1", "1", "-1,5"}, Route::kDoubleDouble, ","},
    {"BlanksAndSigns", {" +2.5 ", "-0.0e3", "  -1e-1", "3", "-4.75"}, Route::kDoubleDouble},
    {"TwoPairs", {"1", "2", "3", "4", "5"}, Route::kDoubleDouble},
    {"InvalidText", {"1", "2", "x", "3", "4"}, Route::kArb},
    {"AllZero", {"0", "0", "0", "0", "0"}, Route::kArb},
    // The exact route: (x - 3)^2 (x + 5)(x - 7); (x - 1)(x - 1 - 1e-15)
    // (x^2 - 2), whose seeds of +-sqrt 2 round to the integers +-1, which
    // the exact division must refuse; four roots 123.457; the rational
    // root 1 + 1e-15 of a long denominator, found by polishing its seed.
    {"RationalRootsOneRepeated", {"1", "-8", "-14", "192", "-315"}, Route::kExact},
    {"NearIntegersBesideAClusterOfRationalRoots",
     {"1000000000000000", "-2000000000000001", "-999999999999999", "4000000000000002", "-2000000000000002"},
     Route::kExact},
    {"FourFoldThousandths", FromRoots({{"123457", "123457", "123457", "123457"}, {}, 3}), Route::kExact},
    {"LongDenominator", FromRoots({{"1000000000000001", "3000000000000000"}, {{"-1", "2"}}, 15}), Route::kExact},
    // Radicals: (x - 2)^4 = 1e-41 (x - 2 = +-1e-41^(1/4), +-i 1e-41^(1/4));
    // x^4 = -4 - 1e-23, two pairs at real parts about +-1; (x^2 - 2)^2, a
    // square with no rational root; two quadratics not even about their
    // centre, (x^2 + 3/4)(-8x^2 + 12x + 12), split by the pair +-i sqrt 3/2
    // (a real part 0, which double-double cannot round); and (x^2 + x + 1)
    // (x^2 + 2x + 3) in long texts, with neither shape (the Arb path's).
    {"EvenAboutItsCentre", {"1", "-8", "24", "-32", "15.99999999999999999999999999999999999999999"}, Route::kExact},
    {"EvenWithComplexSquares", {"1", "0", "0", "0", "4.00000000000000000000001"}, Route::kExact},
    {"SquareOfAQuadratic", {"1", "0", "-4", "0", "4"}, Route::kExact},
    {"TwoQuadraticsNotEven", {"-8", "12", "6", "9", "9"}, Route::kExact},
    {"TwoQuadraticsNeitherEvenNorImaginary",
     {"1.00000000000000000001", "3.00000000000000000003", "6.00000000000000000006", "5.00000000000000000005",
      "3.00000000000000000003"},
     Route::kArb},
    // Seeds beyond the double range, which must not reach the candidates.
    {"SeedsBeyondTheDoubleRange",
     {"-0.6429116728806472e-300", "00051938606129501963e651", "0.2807180764106425e423",
      "0.626323153345229522960e-11", "-0.2459345047825e-236"},
     Route::kArb},
    // The wide route: a pair whose imaginary part is 1e-4 of its real
    // part, beside a pair 1e5 times nearer 0, too close for double-double;
    // and a near-double real root, which the double-double approximation
    // takes for a pair: polished together, its roots are proved with more
    // bits.
    {"NarrowPair",
     {"-4.4504303780623938e+24", "5.7939310076824292e+23", "-11841346809874052", "-19071850.347172797", "1"},
     Route::kWide},
    {"NearDoubleRealRoot",
     {"1.7729404075629882e+21", "-1.1767915976494295e+19", "19724201879824856", "280886351.90143025", "1"},
     Route::kWide},
    // Two real roots 1e-17 apart that the iteration in doubles
    // approximates as the pair -3.4e-9 +- 1.2e-17 i; restarted apart and
    // polished together, they settle as two real roots, proved as such.
    {"NearDoubleRealRootTakenForAPair",
     {"6.5897751323275924e+24", "3.3235176877591381e+23", "86738740837048000", "585145996.31215727", "1"},
     Route::kDoubleDouble},
    // One that the polishing still leaves a pair, too flat to be one: the
    // wide route proves it as two real roots.
    {"NearDoubleRealRootLeftAPair",
     {"5.0213119803810818e+30", "-1.4349574303745724e+24", "1.8424404365349974e+17", "-850605269.66769123", "1"},
     Route::kWide},
    // Digits over 43 orders of magnitude, read with a power of ten above
    // 10^44 that is itself rounded; beyond 48 orders, the Arb path's.
    {"DigitsOver43Decades", {"1.019505444474463e+27", "1075274689377383.5", "65165856177332.773", "25.693892008357341", "1"},
     Route::kDoubleDouble},
    {"DigitsOver51Decades", {"1.5e40", "0", "0", "-2.5e-9", "1"}, Route::kArb},
    // A real root and a pair whose roots Aberth's iteration in doubles
    // leaves too near to prove apart: polished together in double-double,
    // they are.
    {"NearRootsPolishedTogether",
     {"3.1762265408771843e+22", "-1.6143786118194324e+22", "3.1194674675159539e+17", "-1116992104.2914722", "1"},
     Route::kDoubleDouble},
    // x (x^3 - 6x^2 + 9x + 3e-16): a pair 3 +- 1e-8 i too narrow for
    // double-double, a real root -3.3e-17 and the root at zero after it.
    {"NarrowPairBesideARootAtZero", {"1", "-6", "9", "3e-16", "0"}, Route::kWide},
    // Roots 2.2e-9 3.4e-17 apart that the polishing leaves a pair with an
    // imaginary part 1e-19, far below their distance: split where the
    // quadratic of p about the pair's real part has its roots.
    {"NearDoubleRealRootSplitByItsQuadratic",
     {"1.5237491116355099e+24", "3.2421285036563069e+23", "2.0473465926222758e+17", "-906530356.45632577", "1"},
     Route::kWide},
    // Near roots whose points from the iteration in doubles pair with
    // nothing (two upper points, or an upper one and a real one): taken
    // together as one pair and polished, a pair 1.39e-7 +- 1.1e-15 i and
    // two real roots 1.8e-9 3.8e-17 apart.
    {"NarrowPairOfUnpairedPoints",
     {"1.9551182654643667e+19", "4.8951565415844762e+18", "50050673522582.93", "-14245788.173386512", "1"},
     Route::kWide},
    {"NearDoubleRealRootOfUnpairedPoints",
     {"1.5705807807541816e+28", "3.7063136434102912e+24", "2.9445720671287469e+17", "-1097586062.5889437", "1"},
     Route::kWide},
    // Roots a, b, c, -(a + b + c) with a + b the product of the primes to
    // 47: its x term (a + b)(b + c)(c + a), and with it the odd part about
    // its centre 0, vanishes modulo each of them but not exactly. Taken
    // for even, it would go to the radicals and from there to the Arb path.
    {"EvenModuloEverySmallPrimeOnly", FromRoots({{"1", "614889782588491409", "2", "-614889782588491412"}, {}, 0}),
     Route::kExact},
    // A four-fold root at 1 split by 1e-18 and 6e-18 terms: the pair
    // 1 +- 1.1e-4 i, polished in double-double, lands on its lower root;
    // both roots of the pair were once shown with the lower one's sign.
    {"PairPolishedOntoItsLowerRoot", {"1", "-4.000000000000000202", "6", "-4", "1.000000000000000064"}, Route::kWide},
    // The same kind of split, whose pair the polishing in balls steps
    // across the axis: its upper root was published as the lower one.
    {"PairSteppedAcrossTheAxis", {"1", "-4.000000000000000101", "6", "-4", "1.000000000000000032"}, Route::kWide},
};

TEST(FastPath, FallsBackWhereItCannotDecideAndAnswersAlike) {
  for (const RouteCase& c : kRoutes) {
    const exact::Result r = exact::Solve(c.texts, c.separator);
    EXPECT_EQ(static_cast<int>(RouteOf(r)), static_cast<int>(c.route)) << c.name;
    exact::Budget arb;
    arb.fast = false;
    EXPECT_EQ(exact_sets::Answers(r), exact_sets::Answers(exact::Solve(c.texts, c.separator, arb)))
        << c.name;
  }
}

// Each coefficient read within kCoefficientError of its exact value, the
// proof's premise, for digits spread over up to kMaxSpread orders of
// magnitude: the powers of ten above 10^44 are no longer exact.
TEST(FastReading, CoefficientsWithinTheirBoundAtEverySpread) {
  namespace fast = exact::detail::fast;
  // 7 10^(spread - 1) x^4 - 3 x^2 + 1: the leading coefficient takes the
  // power 10^(spread - 1).
  for (int spread = 40; spread <= fast::kMaxSpread + 1; ++spread) {
    const Texts t = {"7e" + std::to_string(spread - 1), "0", "-3", "0", "1"};
    fast::Coefficients c;
    const bool read = fast::ReadCoefficients(t, ".", c);
    EXPECT_EQ(read, spread <= fast::kMaxSpread) << spread;
    if (!read) continue;
    exact::detail::Arb exact, got, lo, bound;
    arb_ui_pow_ui(exact.v, 10, static_cast<ulong>(spread - 1), 1024);
    arb_mul_ui(exact.v, exact.v, 7, 1024);
    arb_set_d(got.v, c.a[4].hi);
    arb_set_d(lo.v, c.a[4].lo);
    arb_add(got.v, got.v, lo.v, 1024);
    arb_sub(got.v, got.v, exact.v, 1024);
    arb_div(got.v, got.v, exact.v, 1024);
    arb_abs(got.v, got.v);
    arb_set_d(bound.v, fast::kCoefficientError);
    EXPECT_TRUE(arb_lt(got.v, bound.v)) << spread;
  }
}

TEST(FastPath, ASmallerBudgetKeepsTheArbPathsAnswer) {
  // Under less than the default budget the Arb path may give up where the
  // fast path would certify: such a budget keeps the Arb path's answer.
  const Texts t = {"1", "2", "3", "4", "5"};
  exact::Budget budgets[3];
  budgets[0].max_work = 0;
  budgets[1].max_precision = 64;
  budgets[2].guard_seconds = 0;
  for (exact::Budget& budget : budgets) {
    const exact::Result r = exact::Solve(t, ".", budget);
    EXPECT_FALSE(TookFastPath(r));
    budget.fast = false;
    EXPECT_EQ(exact_sets::Answers(r), exact_sets::Answers(exact::Solve(t, ".", budget)));
  }
}

// The closed-form roots a caller measures lie a few units of the last
// place from the exact ones, where the disks alone do not round the error:
// a result of the fast path must answer them from its own disks, without
// the Arb path, and exactly as the Arb path does.
TEST(FastPath, NearestRootAnswersFromItsOwnDisksAsTheArbPath) {
  std::mt19937_64 rng(2026122520);
  std::uniform_int_distribution<int> ulps(-6, 6);
  std::size_t fast = 0;
  for (const Texts& t : exact_sets::UniformSet(150, rng)) {
    const exact::Result r = exact::Solve(t, ".");
    if (!TookFastPath(r)) continue;
    ++fast;
    const exact::Result arb = exact_sets::SolveArb(t);
    std::vector<std::pair<double, double>> points;
    for (const exact::ExactRoot& root : r.roots) {
      const double re = std::strtod(exact::ToText(root.re17).c_str(), nullptr);
      const double im = std::strtod(exact::ToText(root.im17).c_str(), nullptr);
      for (int k = 0; k < 4; ++k) {
        double x = re, y = im;
        for (int n = ulps(rng); n != 0; n += n < 0 ? 1 : -1) x = std::nextafter(x, n < 0 ? -HUGE_VAL : HUGE_VAL);
        for (int n = im == 0 ? 0 : ulps(rng); n != 0; n += n < 0 ? 1 : -1) {
          y = std::nextafter(y, n < 0 ? -HUGE_VAL : HUGE_VAL);
        }
        points.push_back({x, y});
      }
      points.push_back({re, 0});     // a pair seen from the axis
      points.push_back({-re, -im});  // far off
    }
    for (const auto& [x, y] : points) {
      const exact::Nearest mine = exact::NearestRoot(r, x, y);
      const exact::Nearest theirs = exact::NearestRoot(arb, x, y);
      EXPECT_EQ(mine.index, theirs.index) << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4];
      EXPECT_EQ(mine.error, theirs.error) << std::hexfloat << x << " " << y;
    }
    // Nothing asked for more than NearestRoot: the Arb path never ran.
    EXPECT_EQ(r.state->fast->full.state, nullptr);
  }
  EXPECT_EQ(fast, 150u);
}

// The nearest-root error decided in floating point (a Newton step from
// each disk, the two midpoints about the error bracketed) must be the
// balls' correctly rounded double: at points a few ulps and a few
// thousand ulps from a root, from a root at zero (an absolute error), for
// coefficients scaled by powers of ten, and from a pair and its mirror
// image. It must also decide them itself: the balls never made.
TEST(FastPath, NearestRootDecidedInFloatingPointAsTheArbPath) {
  const Texts kEquations[] = {
      {"1", "-3", "2", "0", "0"},                         // x^2 (x - 1)(x - 2): a double root at 0
      {"0", "1", "0", "-2", "0"},                         // x (x^2 - 2)
      {"3.25e20", "-1.5e19", "7", "0.125", "-4e-3"},      // powers of ten apart
      {"1", "2", "3", "4", "5"},                          // two pairs
      {"0", "0", "1", "-0.4142135623730951", "0.7071"},   // one pair
      // Roots near 2^-137 and 2^136 beside roots near 2^45 and 2^-46: the
      // Newton step's grid far below 1 and above 2^104.
      {"1", "0", "0", "9.999999999999999999e40", "1"},
      {"1", "-9.999999999999999999e40", "0", "0", "1"},
  };
  exact::Budget arb;
  arb.fast = false;
  for (const Texts& t : kEquations) {
    SCOPED_TRACE(t[0] + " " + t[1] + " " + t[2] + " " + t[3] + " " + t[4]);
    const exact::Result r = exact::Solve(t, ".");
    ASSERT_TRUE(TookFastPath(r));
    const exact::Result balls = exact::Solve(t, ".", arb);
    // With whether the point is near its root alone, where floating
    // point must decide.
    // A root below 2^-20 of the largest is left to the balls: the choice
    // of the nearest root allows a slack of 2^-20 of the largest.
    double largest = 0;
    for (const exact::ExactRoot& root : r.roots) {
      largest = std::max(largest, std::hypot(std::strtod(exact::ToText(root.re17).c_str(), nullptr),
                                             std::strtod(exact::ToText(root.im17).c_str(), nullptr)));
    }
    std::vector<std::tuple<double, double, bool>> points;
    for (const exact::ExactRoot& root : r.roots) {
      const double re = std::strtod(exact::ToText(root.re17).c_str(), nullptr);
      const double im = std::strtod(exact::ToText(root.im17).c_str(), nullptr);
      const bool decides = std::hypot(re, im) >= 0x1p-20 * largest || re == 0;
      for (double ulps : {1.0, -3.0, 4096.0}) {
        const double x = re == 0 ? ulps * 0x1p-60 : re + ulps * std::fabs(re) * 0x1p-52;
        points.push_back({x, im, decides});
        points.push_back({x, im == 0 ? 0.0 : im - ulps * std::fabs(im) * 0x1p-52, decides});
      }
      points.push_back({re + 1e-3, im - 2e-3, false});
      points.push_back({re, 0, false});  // a pair seen from the axis
    }
    for (const auto& [x, y, near] : points) {
      const exact::Nearest mine = exact::NearestRoot(r, x, y);
      const exact::Nearest theirs = exact::NearestRoot(balls, x, y);
      EXPECT_EQ(mine.index, theirs.index) << std::hexfloat << x << " " << y;
      EXPECT_EQ(mine.error, theirs.error) << std::hexfloat << x << " " << y;
      exact::Nearest decided;
      if (near) {
        EXPECT_TRUE(exact::detail::fast::FastNearest(r.state.get(), x, y, decided)) << x << " " << y;
      }
    }
  }
}

// The exact forms of a result of the fast path are read from its own disks:
// they must be those of the Arb path's answer, text for text, and made
// without running the Arb path.
TEST(FastPath, FormsAnswerFromItsOwnDisksAsTheArbPath) {
  std::mt19937_64 rng(2026122521);
  std::vector<Texts> set = exact_sets::RandomSet(300, rng);
  // Rational, quadratic and biquadratic factors, which have short forms.
  const std::vector<Texts> shaped = {{"1", "0", "-10", "0", "1"}, {"1", "-1", "-1", "0", "0"},
                                     {"2", "-3", "-5", "1", "3"}, {"1", "0", "1", "0", "-6"},
                                     {"0", "1", "-6", "11", "-6"}, {"1", "0", "0", "0", "-2"},
                                     {"0", "1", "0", "-3", "1"},   {"0", "1", "0", "0", "-2"},
                                     {"1", "2", "3", "4", "5"},    {"0", "0", "1", "1", "-1"}};
  set.insert(set.end(), shaped.begin(), shaped.end());
  std::size_t fast = 0;
  for (const Texts& t : set) {
    const exact::Result r = exact::Solve(t, ".");
    if (!TookFastPath(r)) continue;
    ++fast;
    const std::vector<exact::Form> mine = exact::Forms(r, ",");
    const std::vector<exact::Form> theirs = exact::Forms(exact_sets::SolveArb(t), ",");
    ASSERT_EQ(mine.size(), theirs.size());
    for (std::size_t i = 0; i < mine.size(); ++i) {
      EXPECT_EQ(Text(mine[i]), Text(theirs[i])) << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4];
      EXPECT_EQ(Ascii(mine[i]), Ascii(theirs[i]));
      EXPECT_EQ(Latex(mine[i]), Latex(theirs[i]));
      EXPECT_EQ(mine[i].closed, theirs[i].closed);
      EXPECT_EQ(mine[i].terminating, theirs[i].terminating);
    }
    // The double-double route's own disks show the forms; the other
    // routes leave them to the Arb path.
    if (RouteOf(r) == Route::kDoubleDouble) {
      EXPECT_EQ(r.state->fast->full.state, nullptr);
    }
  }
  EXPECT_GT(fast, 250u);
}

TEST(FastPath, LaterCallsFromSeveralThreadsAnswerAlike) {
  // The Arb path's state is made once, on whichever call comes first.
  const Texts t = {"1", "2", "3", "4", "5"};
  const exact::Result r = exact::Solve(t, ".");
  ASSERT_TRUE(TookFastPath(r));
  const std::string expected = exact_sets::Answers(exact_sets::SolveArb(t));
  std::vector<std::string> seen(4);
  std::vector<std::thread> threads;
  for (std::string& s : seen) {
    threads.emplace_back([&r, &s] {
      s = exact_sets::Answers(r);
      exact::ReleaseThreadCaches();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& s : seen) EXPECT_EQ(s, expected);
}

}  // namespace

namespace {

using exact::detail::fast::Approximation;
using exact::detail::fast::Coefficients;
using exact::detail::fast::DD;

// The roots of the Arb path's result as long doubles (from the enclosure
// texts) with their radii.
struct Disk {
  long double re, im, rad;
};
std::vector<Disk> ArbDisks(const Texts& t) {
  const exact::Result r = exact_sets::SolveArb(t);
  std::vector<Disk> disks;
  for (std::size_t i = 0; i < r.roots.size(); ++i) {
    const exact::Enclosure re = exact::EnclosureOf(r, i, false);
    const exact::Enclosure im = exact::EnclosureOf(r, i, true);
    disks.push_back({std::strtold(re.mid.c_str(), nullptr), std::strtold(im.mid.c_str(), nullptr),
                     std::strtold(re.rad.c_str(), nullptr) + std::strtold(im.rad.c_str(), nullptr)});
  }
  return disks;
}

// Moves every approximation by about `by` of its modulus, the conjugate
// pairs kept as pairs and the real points real.
void Perturb(Approximation& z, double by, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int j = 0; j < z.real + z.pairs; ++j) {
    const double size = std::hypot(z.re[j].hi, z.im[j].hi);
    z.re[j] = exact::detail::fast::Add(z.re[j], {unit(rng) * by * size, 0});
    if (j >= z.real) z.im[j] = exact::detail::fast::Add(z.im[j], {unit(rng) * by * size, 0});
  }
}

// Disks about approximations moved off the roots must still hold them:
// the radius is n |W_j|, only a small factor above the distance, so a
// radius short of the theorem's shows here.
TEST(FastCertificate, DisksAboutMovedApproximationsHoldTheRoots) {
  std::mt19937_64 rng(7);
  int certified = 0;
  for (const Texts& t : exact_sets::UniformSet(60, rng)) {
    Coefficients c;
    Approximation z;
    ASSERT_TRUE(exact::detail::fast::ReadCoefficients(t, ".", c));
    ASSERT_TRUE(exact::detail::fast::Approximate(c, z));
    Perturb(z, 1e-12, rng);
    double r[4];
    if (!exact::detail::fast::Certify(c, z, r)) continue;
    ++certified;
    const std::vector<Disk> roots = ArbDisks(t);
    for (int j = 0; j < z.real + z.pairs; ++j) {
      const long double x = static_cast<long double>(z.re[j].hi) + z.re[j].lo;
      const long double y = static_cast<long double>(z.im[j].hi) + z.im[j].lo;
      long double nearest = HUGE_VALL;
      for (const Disk& d : roots) {
        nearest = std::min(nearest, std::hypot(x - d.re, y - d.im) - d.rad);
      }
      EXPECT_LE(nearest, r[j]) << t[0] << " " << t[1] << " " << t[2] << " " << t[3] << " " << t[4];
    }
  }
  EXPECT_GT(certified, 50);
}

// The equation's roots to 300 bits, from the texts read exactly.
std::vector<exact::detail::Acb> PreciseRoots(const Texts& t) {
  exact::detail::DecimalNumber n[5];
  std::int64_t low = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(exact::detail::ReadDecimal(t[i], ".", n[i]));
    if (!n[i].digits.empty()) low = std::min(low, n[i].scale);
  }
  exact::detail::Poly p;
  exact::detail::Fmpz c, ten;
  for (int i = 0; i < 5; ++i) {
    if (n[i].digits.empty()) continue;
    fmpz_set_str(c, n[i].digits.c_str(), 10);
    fmpz_ui_pow_ui(ten, 10, static_cast<ulong>(n[i].scale - low));
    fmpz_mul(c, c, ten);
    if (n[i].negative) fmpz_neg(c, c);
    fmpz_poly_set_coeff_fmpz(p, 4 - i, c);
  }
  const slong d = fmpz_poly_degree(p);
  exact::detail::AcbVec roots(d);
  arb_fmpz_poly_complex_roots(roots.v, p, 0, 300);
  std::vector<exact::detail::Acb> out(static_cast<std::size_t>(d));
  for (slong k = 0; k < d; ++k) acb_set(out[static_cast<std::size_t>(k)], roots.v + k);
  return out;
}

// The disks of the proof against the roots to 300 bits: at the polished
// approximations the residual is mostly rounding, so a bound that left out
// the evaluation's or the coefficients' rounding errors gives disks that
// miss their roots. The random set's second kind has coefficients whose
// powers of ten are not exact in double-double.
TEST(FastCertificate, DisksHoldTheRootsAtFullPrecision) {
  std::mt19937_64 rng(11);
  std::vector<Texts> set = exact_sets::UniformSet(40, rng);
  const std::vector<Texts> random = exact_sets::RandomSet(160, rng);
  for (std::size_t i = 1; i < random.size(); i += 4) set.push_back(random[i]);
  int disks = 0;
  for (const Texts& t : set) {
    Coefficients c;
    Approximation z;
    double r[4];
    if (!exact::detail::fast::ReadCoefficients(t, ".", c) ||
        !exact::detail::fast::Approximate(c, z) || !exact::detail::fast::Certify(c, z, r)) {
      continue;
    }
    const std::vector<exact::detail::Acb> roots = PreciseRoots(t);
    for (int j = 0; j < z.real + z.pairs; ++j) {
      exact::detail::Acb centre, difference;
      exact::detail::Arb distance;
      for (const auto& [part, value] : {std::pair(acb_realref(centre.v), z.re[j]),
                                        std::pair(acb_imagref(centre.v), z.im[j])}) {
        exact::detail::Arf hi, lo;
        arf_set_d(hi, value.hi);
        arf_set_d(lo, value.lo);
        arb_zero(part);
        arf_add(arb_midref(part), hi, lo, ARF_PREC_EXACT, ARF_RND_DOWN);
      }
      double nearest = HUGE_VAL;
      for (const exact::detail::Acb& root : roots) {
        acb_sub(difference, centre, root, 300);
        acb_abs(distance, difference, 300);
        exact::detail::Arf bound;
        arb_get_lbound_arf(bound, distance, 300);
        nearest = std::min(nearest, arf_get_d(bound, ARF_RND_DOWN));
      }
      EXPECT_LE(nearest, r[j]) << j << ": " << t[0] << " " << t[1] << " " << t[2] << " " << t[3]
                               << " " << t[4];
      ++disks;
    }
  }
  EXPECT_GT(disks, 150);
}

// Approximations that do not stand for the roots one to one are refused.
struct Wrong {
  const char* name;
  Texts texts;
  int real, pairs;
  std::array<double, 4> re, im;
};

const Wrong kWrong[] = {
    // (x-1)(x-2)(x-3)(x-4) with two points on the root 1 and none on 2.
    {"TwoPointsOnOneRoot", {"1", "-10", "35", "-50", "24"}, 4, 0, {1, 1 + 1e-12, 3, 4}, {}},
    // x^2 + 1 seen as two real roots, and (x-1)(x-2) as a pair.
    {"PairAsRealPoints", {"0", "0", "1", "0", "1"}, 2, 0, {-1e-9, 1e-9}, {}},
    {"RealRootsAsPair", {"0", "0", "1", "-3", "2"}, 0, 1, {1.5}, {0.5}},
    // (x-1)(x+1)(x^2+1e-16): the pair +-1e-8 i seen as real points.
    {"TinyPairAsRealPoints", {"1", "0", "-0.9999999999999999", "0", "-1e-16"}, 4, 0,
     {-1, 1, -1e-8, 1e-8}, {}},
};

TEST(FastCertificate, RefusesApproximationsThatDoNotMatchTheRoots) {
  for (const Wrong& w : kWrong) {
    Coefficients c;
    ASSERT_TRUE(exact::detail::fast::ReadCoefficients(w.texts, ".", c)) << w.name;
    Approximation z;
    z.real = w.real;
    z.pairs = w.pairs;
    for (int j = 0; j < w.real + w.pairs; ++j) {
      z.re[j] = {w.re[static_cast<std::size_t>(j)], 0};
      z.im[j] = {w.im[static_cast<std::size_t>(j)], 0};
    }
    double r[4];
    EXPECT_FALSE(exact::detail::fast::Certify(c, z, r)) << w.name;
  }
}

}  // namespace

namespace {

namespace fast = exact::detail::fast;

// The exact coefficients as the wide and exact routes take them, from
// what the double-double route read, are the texts' polynomial: the same
// powers of ten, signs and roots at zero, but for a common factor.
TEST(WideRoute, TypedPolynomialIsTheTextsPolynomial) {
  const Texts cases[] = {
      {"1", "-7", "17", "-17", "6"},
      {"1.5e3", "0", "-2.25", "0", "0"},
      {"-0.000123", "4500", "0", "7e10", "-1"},
      {"0", "0", "1", "-3", "2"},
      {"2.5e-20", "-1", "0", "0.0300", "1e26"},
  };
  for (const Texts& t : cases) {
    fast::Coefficients c;
    ASSERT_TRUE(fast::ReadCoefficients(t, ".", c)) << t[0];
    exact::detail::Poly typed, read;
    fast::TypedPolynomial(c, typed);
    fmpz_poly_primitive_part(typed, typed);
    ASSERT_TRUE(fast::ReadPolynomial(t, ".", read));
    EXPECT_TRUE(fmpz_poly_equal(typed, read)) << t[0] << " " << t[2] << " " << t[4];
  }
}

// The disks of the wide proof about approximations moved off the roots
// 1, 2 and 3 +- 3e-8 i: each holds its root wherever they are proved, and
// moved as far as the pair is narrow they are not.
TEST(WideRoute, DisksHoldTheirRootsOrAreRefused) {
  const Texts t = FromRoots({{"100000000", "200000000"}, {{"300000000", "3"}}, 8});
  fast::Coefficients c;
  ASSERT_TRUE(fast::ReadCoefficients(t, ".", c));
  const fast::ExactCoefficients f(c);
  struct Case {
    double shift;  // added to both parts of each approximation
    bool proved;
  };
  const Case cases[] = {{0, true}, {1e-20, true}, {-3e-13, true}, {1e-10, true}, {4e-8, false}};
  for (const Case& k : cases) {
    fast::Approximation z;
    z.real = 2;
    z.pairs = 1;
    z.re[0] = {1 + k.shift, 0};
    z.re[1] = {2 - k.shift, 0};
    z.re[2] = {3 + k.shift, 0};
    z.im[2] = {3e-8 + k.shift, 0};
    double r[4];
    std::complex<double> w[4];
    ASSERT_EQ(fast::CertifyExact(f, c, z, 128, r, w), k.proved) << k.shift;
    if (!k.proved) continue;
    // |z_j - root_j| <= r_j, in balls.
    const std::pair<double, double> roots[] = {{1, 0}, {2, 0}, {3, 3e-8}};
    for (int j = 0; j < 3; ++j) {
      exact::detail::Arb dx, dy, d, radius;
      arb_set_d(dx, z.re[j].hi);
      arb_sub_ui(dx, dx, static_cast<ulong>(roots[j].first), 256);
      arb_set_d(dy, z.im[j].hi);
      arb_set_ui(d, 3);
      arb_div_ui(d, d, 100000000, 256);
      if (j == 2) arb_sub(dy, dy, d, 256);
      arb_hypot(d, dx, dy, 256);
      arb_set_d(radius, r[j]);
      EXPECT_TRUE(arb_le(d, radius)) << k.shift << " root " << j;
    }
  }
}

// An interval is told to hold a 17-digit tie only when it is longer than
// the step between 17-digit decimals of its decade: 10^-16 in [1, 10).
TEST(WideRoute, HoldsTieOnlyWhenLongerThanTheStep) {
  struct Case {
    DD mid;
    double rad;
    bool tie;
  };
  const Case cases[] = {
      {{1.5, 0}, 0.6e-16, true},       {{1.5, 0}, 0.4e-16, false},     {{9.5, 0}, 0.6e-16, true},
      {{-15, 0}, 0.6e-15, true},       {{15, 0}, 0.4e-15, false},      {{1.25e-200, 0}, 0.6e-216, true},
      {{1.25e-200, 0}, 0.4e-216, false}, {{1e-300, 0}, 1e-310, false}, {{10, 0}, 1e-14, false},
  };
  for (const Case& k : cases) EXPECT_EQ(fast::HoldsTie(k.mid, k.rad), k.tie) << k.mid.hi << " " << k.rad;
}

// Near a tie an interval whose ends round apart is refused, and one whose
// ends round alike is refused no more often than by the rounding of its
// ball: the two points just inside its ends, when they round apart,
// refuse only an interval that holds a tie, not one whose ends fall just
// short of it. mid = (k + 1/2 + offset) 10^(e - 16), its tie at
// (k + 1/2) 10^(e - 16), the radius a little over or under |offset|
// units. At 10^-5 units by 5e-8 the ends miss the tie by less than the
// double-double rounding's slack and by more than the ball's radius, held
// to 30 bits, widens them: the exact test alone rounds those. The ends are
// rounded exactly as rationals.
TEST(FastRounding, NearATieDecidesAsTheRoundingOfBalls) {
  std::mt19937_64 rng(5);
  std::uniform_int_distribution<std::uint64_t> digits(10000000000000000ull, 99999999999999999ull);
  // Units 10^(e - 16) exact in a double, so the ties sit where the offsets
  // put them, to 10^-15 units.
  std::uniform_int_distribution<int> decade(16, 38);
  const double offsets[] = {0.3, -0.3, 0.02, -0.02, 1e-5, -1e-5};
  const double scales[] = {0.5, 0.999, 1 - 5e-8, 1 + 5e-8, 1.001, 1.5};
  int refused = 0, rounded = 0;
  for (int n = 0; n < 400; ++n) {
    const std::uint64_t k = digits(rng);
    const int e = decade(rng);
    for (double offset : offsets) {
      for (double scale : scales) {
        const DD unit = {std::pow(10.0, e - 16), 0};
        DD mid = fast::Mul(fast::Add({static_cast<double>(k),
                                      static_cast<double>(static_cast<long long>(k) -
                                                          static_cast<long long>(static_cast<double>(k)))},
                                     {0.5 + offset, 0}),
                           unit);
        if (n % 2) mid = fast::Neg(mid);
        const double rad = std::fabs(offset) * scale * unit.hi;
        exact::detail::Arb ball;
        exact::detail::Arf hi, lo;
        arf_set_d(hi, mid.hi);
        arf_set_d(lo, mid.lo);
        arf_add(arb_midref(ball.v), hi, lo, ARF_PREC_EXACT, ARF_RND_DOWN);
        mag_set_d(arb_radref(ball.v), rad);
        std::string ends[2];
        for (int side = 0; side < 2; ++side) {
          exact::detail::Arf end, part;
          arf_set_d(part, side == 0 ? -rad : rad);
          arf_add(end, arb_midref(ball.v), part, ARF_PREC_EXACT, ARF_RND_DOWN);
          exact::detail::Fmpq q;
          arf_get_fmpq(q, end);
          exact::Decimal d;
          exact::detail::RoundRational(q, 17, d);
          ends[side] = exact::ToText(d);
        }
        exact::Decimal fast_rounding, other;
        const bool rounds = fast::RoundInterval(mid, rad, fast_rounding);
        if (ends[0] != ends[1]) {
          ASSERT_FALSE(rounds) << k << "e" << e << " " << offset << " " << scale;
          ++refused;
          continue;
        }
        const bool either =
            fast::RoundInterval17(mid, rad, other) || exact::detail::RoundBall(ball, 17, other);
        ASSERT_EQ(rounds, either) << k << "e" << e << " " << offset << " " << scale;
        if (rounds) {
          EXPECT_EQ(exact::ToText(fast_rounding), ends[0]);
          ++rounded;
        }
      }
    }
  }
  // Both answers come up often enough to matter.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(rounded, 1000);
}

}  // namespace
