// The independent check of the exact roots: it accepts what Solve proves on
// hard and random equations, and refuses a result whose claims are altered.

#include "check_certificate.h"
#include "cluster_cases.h"
#include "exact_sets.h"
#include "rounding.h"

#include <gtest/gtest.h>

#include <flint/fmpz_poly.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using exact::Status;
using Texts = std::array<std::string, 5>;

std::string Joined(const std::vector<std::string>& failures) {
  std::string s;
  for (const std::string& f : failures) s += f + "; ";
  return s;
}

std::string Shown(const Texts& t, const std::string& separator) {
  return "[" + t[0] + "|" + t[1] + "|" + t[2] + "|" + t[3] + "|" + t[4] + "] sep " + separator;
}

// Solves and checks: what the check found wrong, and whether the result
// was certified.
std::vector<std::string> SolveAndCheck(const Texts& texts, const std::string& separator,
                                       bool& certified) {
  const exact::Result r = exact::Solve(texts, separator);
  certified = r.status == Status::kCertified;
  return exact_check::CheckCertificate(texts, separator, r);
}

struct Hard {
  const char* name;
  Texts texts;
  bool certified;  // Solve is expected to prove it within its budget
  std::string separator = ".";
};

void PrintTo(const Hard& c, std::ostream* os) { *os << c.name; }

class HardCases : public ::testing::TestWithParam<Hard> {};

TEST_P(HardCases, CertificateHolds) {
  const Hard& c = GetParam();
  bool certified = false;
  const std::vector<std::string> failures = SolveAndCheck(c.texts, c.separator, certified);
  EXPECT_TRUE(failures.empty()) << Joined(failures);
  if (c.certified) {
    EXPECT_TRUE(certified);
  }
}

const Hard kHard[] = {
    {"TypedCluster", {"1", "-8.006", "24.036", "-32.072", "16.048"}, true},
    {"FourFold", {"1", "-4", "6", "-4", "1"}, true},
    {"DoubleRealAndPair", {"1", "-2", "2", "-2", "1"}, true},
    {"TwoDoublePairs", {"1", "0", "2", "0", "1"}, true},
    {"PureImaginary", {"1", "0", "5", "0", "4"}, true},
    {"PureImaginaryIrreducible", {"1", "0", "3", "0", "1"}, true},
    {"EighthRootsOfMinusOne", {"1", "0", "0", "0", "1"}, true},
    {"RationalRoots", {"6", "-29", "-206", "-339", "140"}, true},
    {"ZeroTripleAndOne", {"1", "-1", "0", "0", "0"}, true},
    {"ScaledUp", {"1", "-1.1e27", "4.1e53", "-6.1e79", "3e105"}, true},
    {"ScaledFarDown", {"1", "-1.1e-27", "4.1e-55", "-6.1e-83", "3e-111"}, true},
    {"Spread1e300", {"1", "-1e300", "0", "0", "0"}, true},
    {"SpreadBothWays", {"1e-300", "1", "0", "-1", "0"}, true},
    {"Subnormal", {"1", "-3", "2", "0", "4.9406564584124654e-324"}, true},
    {"TinyConstant", {"0", "0", "1", "0", "-1e-400"}, true},
    {"LongDecimal", {"1", "0", "0", "0", "-2.0000000000000000000000000000000000000001"}, true},
    {"NearTieAbove", {"0", "0", "1", "-2.00000000000000010000000000000000000002", "3"}, true},
    // Parts within 1e-40 of a 17-digit tie: the enclosure texts must be
    // narrow enough to show which side.
    {"TinyRootPastTie",
     {"5.7229221e130", "7.64154761254893e-17", "6.666688190e-49", "4e157", "8.4671837985285250e-162"},
     true},
    {"RationalPartPastTie",
     {"0", "0", "0", "3", "-3.000000000000000150000000000000000000000000001"},
     true},
    {"RealPartTie", {"0", "0", "1", "-2.0000000000000001", "5"}, false},
    {"ImaginaryTie", {"0", "0", "1", "0", "1.0000000000000001000000000000000025"}, false},
    {"QuadraticTie", {"0", "0", "-2", "-0.46587500088546618", "-0.41913620990703682"}, false},
    {"MignotteLike", {"1", "0", "-2e240", "4e120", "-2"}, false},
    {"CloseComplexPairs", {"1", "-4", "8.000000000000000002", "-8.000000000000000004", "4.000000000000000004"}, true},
    // A pair's real part near 2.75e26, where the 17th digit is a unit of
    // 1e10: the rounding must wait until the ball is narrower than that.
    {"HugePairRealPart", {"2", "-1.1e27", "6.1e79", "0", "-15"}, true},
    {"HugePairRealPartNearZeroRoots", {"-0.621", "-1.1e54", "2.030647510981e45", "0", "2.0"}, true},
    // Two clusters 1e-656 and 1e-265 wide: the check must seed each root
    // inside its own box, or its iteration never separates them.
    {"TwoClustersE656", {"1", "2", "1", "0", "1e-1311"}, true},
    {"TwoClustersE265", {"1", "4", "4", "0", "-4e-530"}, true},
    // Roots -2 +- 1e-35 of one factor, once given in balls only just
    // apart, so that their written intervals met; and a pair 1e-1700
    // apart beside a term 1e-3400, whose check took seconds.
    {"OneFactorsRootsJustApart", {"1", "4", "4", "0", "-4e-70"}, true},
    {"NearPairBesideATinyTerm", {"1", "4", "4e0", "-4e-3400", "-1"}, true},
    // A cluster 1e-1501 wide at -1 beside a root at -1e3001: solved in a
    // shifted frame, its two balls must stay apart when mapped back.
    {"ClusterBesideAFarRoot", {"1e-3001", "1", "2", "1", "0"}, true},
    {"Linear", {"0", "0", "0", "3", "-1"}, true},
    {"Comma", {"1", "-2,5", "1,5e0", "0,", ",0"}, true, ","},
    {"MultiByteSeparator", {"1", "-2\xC2\xB7" "5", "1\xC2\xB7" "5", "0", "0"}, true, "\xC2\xB7"},
    {"BlanksSignsExponents", {"  +1e  ", "-.5E+1", "5.", "0e-499", " -0 "}, true},
    {"SeparatorE", {"1", "-1e5", "0", "0", "0"}, true, "e"},
    {"TooLongExponent", {"1", "1e5000", "0", "0", "0"}, false},
    {"NoNumber", {"1", "x", "0", "0", "0"}, false},
    {"AllZero", {"0", "-0", "0.0", "0e7", "+0"}, false},
    {"NonZeroConstant", {"0", "0", "0", "0", "-1e-450"}, false},
};

INSTANTIATE_TEST_SUITE_P(Exact, HardCases, ::testing::ValuesIn(kHard),
                         [](const ::testing::TestParamInfo<Hard>& info) { return info.param.name; });

// The texts of an integer polynomial's coefficients, x^4 first.
Texts TextsOf(const fmpz_poly_t p) {
  Texts t;
  for (int i = 0; i < 5; ++i) {
    fmpz_t c;
    fmpz_init(c);
    fmpz_poly_get_coeff_fmpz(c, p, 4 - i);
    char* s = fmpz_get_str(nullptr, 10, c);
    t[i] = s;
    flint_free(s);
    fmpz_clear(c);
  }
  return t;
}

// A product of factors (a x - b) and (x^2 - 2 u x + v) whose roots crowd
// about one point; repeated factors give multiple roots.
Texts Clustered(std::mt19937_64& rng) {
  fmpz_poly_t p, factor;
  fmpz_poly_init(p);
  fmpz_poly_init(factor);
  fmpz_poly_set_si(p, 1);
  const long scale = 1L << (rng() % 40);
  const long centre = static_cast<long>(rng() % 2001) - 1000;
  int degree = 0;
  while (degree < 4) {
    const long offset = static_cast<long>(rng() % 7) - 3;
    if (degree <= 2 && rng() % 3 == 0) {
      // (x - c)^2 + w^2 over scale^2, c and w near the centre's scale.
      const long c = centre * scale + offset;
      const long w = 1 + static_cast<long>(rng() % 3);
      fmpz_poly_zero(factor);
      fmpz_poly_set_coeff_si(factor, 2, 1);
      fmpz_t t;
      fmpz_init(t);
      fmpz_set_si(t, -2 * c);
      fmpz_poly_set_coeff_fmpz(factor, 1, t);
      fmpz_set_si(t, c);
      fmpz_mul(t, t, t);
      fmpz_add_ui(t, t, static_cast<ulong>(w * w));
      fmpz_poly_set_coeff_fmpz(factor, 0, t);
      fmpz_clear(t);
      // Scaled back: x -> scale x.
      fmpz_poly_t scaled;
      fmpz_poly_init(scaled);
      fmpz_poly_set_coeff_si(scaled, 1, scale);
      fmpz_poly_compose(factor, factor, scaled);
      fmpz_poly_clear(scaled);
      degree += 2;
    } else {
      fmpz_poly_zero(factor);
      fmpz_poly_set_coeff_si(factor, 1, scale);
      fmpz_poly_set_coeff_si(factor, 0, -(centre * scale + offset));
      degree += 1;
    }
    fmpz_poly_mul(p, p, factor);
  }
  const Texts t = TextsOf(p);
  fmpz_poly_clear(p);
  fmpz_poly_clear(factor);
  return t;
}

// A decimal of up to 17 digits with an exponent within +-e, in either
// separator.
std::string RandomDecimal(std::mt19937_64& rng, int e, const std::string& separator) {
  if (rng() % 8 == 0) return "0";
  std::string s = rng() % 2 ? "-" : "";
  const int digits = 1 + static_cast<int>(rng() % 17);
  s += static_cast<char>('1' + rng() % 9);
  if (digits > 1) s += separator;
  for (int i = 1; i < digits; ++i) s += static_cast<char>('0' + rng() % 10);
  return s + "e" + std::to_string(static_cast<int>(rng() % (2 * e + 1)) - e);
}

TEST(RandomEquations, CertificatesHold) {
  std::mt19937_64 rng(20261225);
  int certified = 0, total = 0, refused = 0;
  for (int n = 0; n < 3000; ++n) {
    const std::string separator = n % 2 ? "," : ".";
    Texts t;
    switch (n % 3) {
      case 0:  // small integers: many rational and multiple roots
        for (std::string& s : t) s = std::to_string(static_cast<int>(rng() % 13) - 6);
        break;
      case 1:  // decimals over a wide range of scales
        for (std::string& s : t) s = RandomDecimal(rng, n % 2 ? 8 : 300, separator);
        break;
      default:
        t = Clustered(rng);
        break;
    }
    bool proved = false;
    const std::vector<std::string> failures = SolveAndCheck(t, separator, proved);
    certified += proved ? 1 : 0;
    ++total;
    // The first few refused equations in full, then only their number.
    if (!failures.empty() && ++refused <= 3) {
      ADD_FAILURE() << Shown(t, separator) << ": " << Joined(failures);
    }
  }
  EXPECT_EQ(refused, 0) << "equations whose certificate the check refuses";
  // The check must not pass by seeing nothing certified.
  EXPECT_GT(certified, total * 9 / 10);
}

// Two clusters at once: the table of the solver's tests and a few of each
// kind the generator makes. Roots of two factors that agree to many more
// digits than 17 must still come with disjoint boxes.
class TwoClusters : public ::testing::TestWithParam<cluster_cases::Case> {};

TEST_P(TwoClusters, CertificateHolds) {
  bool certified = false;
  const std::vector<std::string> failures = SolveAndCheck(GetParam().texts, ".", certified);
  EXPECT_TRUE(failures.empty()) << Joined(failures);
  EXPECT_TRUE(certified);
}

INSTANTIATE_TEST_SUITE_P(Table, TwoClusters, ::testing::ValuesIn(cluster_cases::kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoClustersGenerated, CertificatesHold) {
  std::mt19937_64 rng(1616);
  // Two of each of the generator's nine kinds (the check of a root 1e-300
  // from another takes a quarter of a second).
  for (const Texts& t : exact_sets::ClusterSet(18, rng)) {
    bool certified = false;
    const std::vector<std::string> failures = SolveAndCheck(t, ".", certified);
    EXPECT_TRUE(failures.empty()) << Shown(t, ".") << ": " << Joined(failures);
    EXPECT_TRUE(certified) << Shown(t, ".");
  }
}

// The check on a result altered after the solve: each change is a claim a
// wrong proof could make, and the check must name it.
struct Doctoring {
  const char* name;
  Texts texts;
  void (*change)(exact::Result&);
};

void PrintTo(const Doctoring& c, std::ostream* os) { *os << c.name; }

void LastDigitUp(exact::Decimal& d) {
  if (d.digits.size() < 17) d.digits.append(17 - d.digits.size(), '0');
  d.digits.back() = static_cast<char>(d.digits.back() == '9' ? '8' : d.digits.back() + 1);
}

class Doctored : public ::testing::TestWithParam<Doctoring> {};

TEST_P(Doctored, IsRefused) {
  const Doctoring& c = GetParam();
  exact::Result r = exact::Solve(c.texts, ".");
  ASSERT_EQ(r.status, Status::kCertified);
  ASSERT_TRUE(exact_check::CheckCertificate(c.texts, ".", r).empty());
  c.change(r);
  EXPECT_FALSE(exact_check::CheckCertificate(c.texts, ".", r).empty());
}

// x^4 - 2x^3 + 2x^2 - 2x + 1 = (x - 1)^2 (x^2 + 1); x^4 - 2: two real and a
// pair, none rational.
const Texts kDoubleAndPair = {"1", "-2", "2", "-2", "1"};
const Texts kFourthRoots = {"1", "0", "0", "0", "-2"};

const Doctoring kDoctorings[] = {
    {"RealPartOneUlpOff", kFourthRoots, [](exact::Result& r) { LastDigitUp(r.roots[0].re17); }},
    {"ImaginaryPartOneUlpOff", kFourthRoots, [](exact::Result& r) { LastDigitUp(r.roots[2].im17); }},
    {"ExactPartOneUlpOff", kDoubleAndPair, [](exact::Result& r) { LastDigitUp(r.roots[0].re17); }},
    {"RoundedToSixteen", kFourthRoots, [](exact::Result& r) { r.roots[1].re17.digits.pop_back(); }},
    {"PairCalledReal", kFourthRoots, [](exact::Result& r) { r.roots[2].im17 = exact::Decimal(); }},
    {"RealGivenImaginaryPart", kDoubleAndPair,
     [](exact::Result& r) { r.roots[0].im17 = r.roots[1].im17; }},
    {"WrongMultiplicity", kDoubleAndPair,
     [](exact::Result& r) { r.roots[0].multiplicity = 1, r.roots[1].multiplicity = 2; }},
    {"RootDropped", kFourthRoots, [](exact::Result& r) { r.roots.pop_back(); }},
    {"RootRepeated", kFourthRoots, [](exact::Result& r) { r.roots[3] = r.roots[2]; }},
    {"WrongDegree", kFourthRoots, [](exact::Result& r) { r.degree = 3; }},
    {"CalledAll", kFourthRoots, [](exact::Result& r) { r.status = Status::kAll; }},
    {"NotCertifiedRoot", kFourthRoots, [](exact::Result& r) { r.roots[0].certified = false; }},
};

INSTANTIATE_TEST_SUITE_P(Exact, Doctored, ::testing::ValuesIn(kDoctorings),
                         [](const ::testing::TestParamInfo<Doctoring>& info) {
                           return info.param.name;
                         });

// The rounding test at its edges: the bounds of a 17-digit cell are ties,
// which belong to the even last digit, and below a power of ten the cell
// is ten times narrower.
TEST(CheckRounding, EdgesOfTheCell) {
  struct Row {
    const char* digits;
    std::int64_t exponent;
    bool negative;
    const char* lo;  // as numerator / denominator texts for fmpq
    const char* hi;
    bool holds;
  };
  const Row rows[] = {
      {"1", 0, false, "1", "1", true},
      {"1", 0, false, "199999999999999999/200000000000000000", "1", true},   // 1 - 5e-18
      {"1", 0, false, "1999999999999999989/2000000000000000000", "1", false}, // 1 - 5.5e-18
      {"1", 0, false, "1", "20000000000000001/20000000000000000", true},     // 1 + 5e-17
      {"1", 0, false, "1", "200000000000000011/200000000000000000", false},
      {"10000000000000002", 0, false, "200000000000000030/200000000000000000",
       "200000000000000050/200000000000000000", true},  // both ends ties, 2 even
      {"10000000000000001", 0, false, "200000000000000010/200000000000000000",
       "200000000000000020/200000000000000000", false},  // its lower tie goes to 0
      {"25", 0, true, "-5/2", "-5/2", true},
      {"25", 0, false, "-5/2", "-5/2", false},
      {"0", 0, false, "0", "0", true},
      {"0", 0, false, "-1/10", "1/10", false},
      {"1", 400, false, "1", "1", false},
  };
  for (const Row& row : rows) {
    exact::Decimal d{row.negative, row.digits, row.exponent};
    exact_check::Interval part;
    fmpq_set_str(part.lo.v, row.lo, 10);
    fmpq_set_str(part.hi.v, row.hi, 10);
    fmpq_canonicalise(part.lo.v);
    fmpq_canonicalise(part.hi.v);
    EXPECT_EQ(exact_check::CheckRounding(d, 17, part).empty(), row.holds)
        << row.digits << "e" << row.exponent << " on [" << row.lo << ", " << row.hi << "]";
  }
}

}  // namespace
