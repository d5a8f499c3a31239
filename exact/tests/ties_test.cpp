// Parts that lie exactly on a 17-digit rounding tie (an 18-digit decimal
// ending in 5): no enclosure decides them, so each must be found as an
// exact rational and rounded half to even. Beside each tie, cases just off
// it or irrational near it, which precision alone must decide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact_roots.h"

namespace {

struct TieCase {
  const char* name;
  std::array<std::string, 5> texts;
  // re and im of each root in display order.
  std::vector<std::pair<std::string, std::string>> roots;
};

void PrintTo(const TieCase& c, std::ostream* os) { *os << c.name; }

class ExactTies : public ::testing::TestWithParam<TieCase> {};

TEST_P(ExactTies, CertifiedAndHalfToEven) {
  const TieCase& c = GetParam();
  const exact::Result r = exact::Solve(c.texts, ".");
  std::string got;
  for (const exact::ExactRoot& root : r.roots) {
    got += "(" + exact::ToText(root.re17) + ", " + exact::ToText(root.im17) + ")" +
           (root.certified ? "" : "?") + " ";
  }
  std::string want;
  for (const auto& [re, im] : c.roots) want += "(" + re + ", " + im + ") ";
  EXPECT_EQ(got, want);
  EXPECT_EQ(r.status, exact::Status::kCertified) << got;
}

const TieCase kTies[] = {
    // -b/2a = -0.116468750221366545 exactly: down to the even 4.
    {"PairRealPartTie",
     {"0", "0", "-2", "-0.46587500088546618", "-0.41913620990703682"},
     {{"-0.11646875022136654", "0.4427224132290925"},
      {"-0.11646875022136654", "-0.4427224132290925"}}},
    // im = 1.00000000000000005 (its square is rational and a square): to 1.
    {"PairImaginaryTieDown",
     {"0", "0", "1", "0", "1.0000000000000001000000000000000025"},
     {{"0", "1"}, {"0", "-1"}}},
    // im = 1.00000000000000015: up to the even 2.
    {"PairImaginaryTieUp",
     {"0", "0", "1", "0", "1.0000000000000003000000000000000225"},
     {{"0", "1.0000000000000002"}, {"0", "-1.0000000000000002"}}},
    // im^2 = 1.0000000000000001: im = 1.00000000000000004999..., irrational.
    {"PairImaginaryIrrationalBesideTie",
     {"0", "0", "1", "0", "1.0000000000000001"},
     {{"0", "1"}, {"0", "-1"}}},
    // (x + 1.00000000000000005)(x^3 - 2): a rational root on a tie
    // beside irrational ones.
    {"RationalRootTieNegative",
     {"1", "1.00000000000000005", "0", "-2", "-2.0000000000000001"},
     {{"-1", "0"},
      {"1.2599210498948732", "0"},
      {"-0.62996052494743658", "1.0911236359717214"},
      {"-0.62996052494743658", "-1.0911236359717214"}}},
    // (x - 1.23456789012345675)(x^3 - 3x + 1): up to the even 8.
    {"RationalRootTieUp",
     {"1", "-1.23456789012345675", "-3", "4.70370367037037025", "-1.23456789012345675"},
     {{"-1.8793852415718168", "0"},
      {"0.3472963553338607", "0"},
      {"1.2345678901234568", "0"},
      {"1.5320888862379561", "0"}}},
    // (y^4 + 3y^2 + 1), y = x - 2.50000000000000025: irreducible, the four
    // roots share the real part -B/4A.
    {"IrreducibleQuarticCommonRealPart",
     {"1", "-10.000000000000001", "40.500000000000007500000000000000375",
      "-77.5000000000000202500000000000018750000000000000625",
      "58.81250000000001937500000000000253125000000000015625000000000000390625"},
     {{"2.5000000000000002", "0.61803398874989485"},
      {"2.5000000000000002", "-0.61803398874989485"},
      {"2.5000000000000002", "1.6180339887498948"},
      {"2.5000000000000002", "-1.6180339887498948"}}},
    // The same about -2.49999999999999975: up to the even 8.
    {"IrreducibleQuarticCommonRealPartNegative",
     {"1", "9.999999999999999", "40.499999999999992500000000000000375",
      "77.4999999999999797500000000000018749999999999999375",
      "58.81249999999998062500000000000253124999999999984375000000000000390625"},
     {{"-2.4999999999999998", "0.61803398874989485"},
      {"-2.4999999999999998", "-0.61803398874989485"},
      {"-2.4999999999999998", "1.6180339887498948"},
      {"-2.4999999999999998", "-1.6180339887498948"}}},
    // ((x - c)^2 + 1)((x - c)^2 + 3), c = 2.50000000000000025: two
    // quadratic factors with the tie in both real parts.
    {"TwoPairsOnTheTie",
     {"1", "-10.000000000000001", "41.500000000000007500000000000000375",
      "-82.5000000000000207500000000000018750000000000000625",
      "67.06250000000002062500000000000259375000000000015625000000000000390625"},
     {{"2.5000000000000002", "1"},
      {"2.5000000000000002", "-1"},
      {"2.5000000000000002", "1.7320508075688773"},
      {"2.5000000000000002", "-1.7320508075688773"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, ExactTies, ::testing::ValuesIn(kTies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
