#pragma once

// Equations with two clusters of roots at once, each up to 1e-300 wide: a
// shift to one cluster makes a cluster of the other, and roots of two
// factors over the rationals lie closer than 17 digits tell apart. Shared
// by the solver's tests and the independent check's.

#include <array>
#include <ostream>
#include <string>

#include <flint/fmpz.h>

namespace cluster_cases {

using Texts = std::array<std::string, 5>;

inline std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

inline std::string Text(const fmpz_t x) {
  char* s = fmpz_get_str(nullptr, 10, x);
  std::string t = s;
  flint_free(s);
  return t;
}

// (x - a)^2 (x^2 - 2), a = sqrt(2) cut to k places: a rational double root
// 10^-k from an irrational simple one, each from its own factor.
inline Texts RationalBesideSqrt2(int k) {
  fmpz_t a, t, p;
  fmpz_init(a);
  fmpz_init(t);
  fmpz_init(p);
  fmpz_set_ui(p, 10);
  fmpz_pow_ui(p, p, static_cast<ulong>(2 * k));  // 10^2k
  fmpz_mul_ui(a, p, 2);
  fmpz_sqrt(a, a);  // a 10^k
  const std::string e1 = "e-" + std::to_string(k), e2 = "e-" + std::to_string(2 * k);
  Texts texts;
  texts[0] = "1";
  fmpz_mul_si(t, a, -2);
  texts[1] = Text(t) + e1;
  fmpz_mul(t, a, a);
  fmpz_submul_ui(t, p, 2);
  texts[2] = Text(t) + e2;
  fmpz_mul_ui(t, a, 4);
  texts[3] = Text(t) + e1;
  fmpz_mul(t, a, a);
  fmpz_mul_si(t, t, -2);
  texts[4] = Text(t) + e2;
  fmpz_clear(a);
  fmpz_clear(t);
  fmpz_clear(p);
  return texts;
}

struct Case {
  const char* name;
  Texts texts;
  // Each root as "re im" in display order, separated by ", ".
  std::string roots;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline const Case kCases[] = {
    {"ComplexPairsAboutZeroAndMinusOne",  // x^2 (x + 1)^2 + 1e-300
     {"1", "2", "1", "0", "1e-300"},
     "-1 1e-150, -1 -1e-150, 1e-300 1e-150, 1e-300 -1e-150"},
    {"RealPairsFromTwoFactors",  // (x^2 + 2x - 2e-265)(x^2 + 2x + 2e-265)
     {"1", "4", "4", "0", "-4e-530"},
     "-2 0, -2 0, -1e-265 0, 1e-265 0"},
    {"PairsAboutPlusMinusSqrt2",  // (x^2 - 2)^2 + 8e-300
     {"1", "0", "-4", "0", "4." + Repeat('0', 299) + "8"},
     "-1.414213562373095 1e-150, -1.414213562373095 -1e-150, 1.414213562373095 1e-150, "
     "1.414213562373095 -1e-150"},
    {"PairsAboutPlusMinusI",  // (x^2 + 1)^2 + 4e-200
     {"1", "0", "2", "0", "1." + Repeat('0', 199) + "4"},
     "-1e-100 1, -1e-100 -1, 1e-100 1, 1e-100 -1"},
    {"EvenAboutTheMean",  // (x^2 + x + 1)^2 + 1e-300: four roots of real part -1/2
     {"1", "2", "3", "2", "1." + Repeat('0', 299) + "1"},
     "-0.5 0.86602540378443865, -0.5 -0.86602540378443865, -0.5 0.86602540378443865, "
     "-0.5 -0.86602540378443865"},
    {"DecadesApart",  // x^2 (x - 7e79)^2 + 4.9e-377
     {"1", "-14e79", "49e158", "0", "49e-378"},
     "-1.4285714285714286e-616 1e-268, -1.4285714285714286e-616 -1e-268, 7e+79 1e-268, "
     "7e+79 -1e-268"},
    {"RealPairBesideImaginaryPair",  // ((x - 1)^2 - 1e-100)(x^2 + 1e-300)
     {"1", "-2", "0." + Repeat('9', 100) + Repeat('0', 199) + "1", "-2e-300",
      "0." + Repeat('9', 100) + "e-300"},
     "1 0, 1 0, 0 1e-150, 0 -1e-150"},
    {"LinearTermMoved",  // (x - 1)^2 (x + 1)^2 + 1e-200 x
     {"1", "0", "-2", "1e-200", "1"},
     "-1 0, -1 0, 1 5e-101, 1 -5e-101"},
    {"RationalBesideIrrational", RationalBesideSqrt2(120),
     "-1.414213562373095 0, 1.414213562373095 0, 1.414213562373095 0"},
};

}  // namespace cluster_cases
