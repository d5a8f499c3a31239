// The residues of the exact route's screen, read from the digits alone,
// against the remainders of the integer coefficients they stand for.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fast_exact.h"

namespace {

using exact::detail::DecimalNumber;
namespace fast = exact::detail::fast;

struct ResidueCase {
  const char* name;
  std::array<std::string, 5> texts;  // of x^4 first
  std::array<std::string, 5> integers;  // the same times 10^-lowest scale
};

const ResidueCase kResidues[] = {
    {"Fractions", {"1.5", "-2", "0", "3e20", "-0.25"}, {"150", "-200", "0", "30000000000000000000000", "-25"}},
    // Eighteen digits a step: lengths about each multiple of 18.
    {"LongDigits",
     {"123456789012345678", "-1234567890123456789", "9999999999999999999999999999999999999",
      "-1000000000000000000000000000000000000000000000000000001", "7"},
     {"123456789012345678", "-1234567890123456789", "9999999999999999999999999999999999999",
      "-1000000000000000000000000000000000000000000000000000001", "7"}},
    {"PowersFarApart", {"1e300", "0", "-2.5e-3", "0", "-7"}, {"10000" + std::string(300, '0'), "0", "-25", "0", "-70000"}},
    // A multiple of the modulus, either sign: 0, not the modulus.
    {"MultiplesOfTheModulus", {"614889782588491410", "-6148897825884914100", "1", "0", "0"},
     {"614889782588491410", "-6148897825884914100", "1", "0", "0"}},
};

TEST(ExactScreen, ResiduesFromTheDigitsAreTheCoefficientsRemainders) {
  for (const ResidueCase& c : kResidues) {
    std::array<DecimalNumber, 5> numbers;
    ASSERT_TRUE(fast::ReadDecimals(c.texts, ".", numbers)) << c.name;
    ulong r[5];
    fast::DecimalResidues(numbers, r);
    for (int i = 0; i < 5; ++i) {
      fmpz_t v;
      fmpz_init(v);
      fmpz_set_str(v, c.integers[static_cast<std::size_t>(4 - i)].c_str(), 10);
      EXPECT_EQ(r[i], fmpz_fdiv_ui(v, fast::kSmallPrimorial)) << c.name << " x^" << i;
      fmpz_clear(v);
    }
  }
}

}  // namespace
