// The JSON writer gives the second root of a method's conjugate pair the
// first one's nearest-root error. That holds because a certified result's
// error is the exact error rounded, and the roots of a real equation are
// conjugate in pairs: the conjugate point is as far from the conjugate
// root. Here it is checked on both routes of the exact solve (the fast
// path, and the Arb path for long texts, multiple and clustered roots),
// at points on, near and far from the roots.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "exact_roots.h"

namespace {

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::string Text17(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

TEST(ConjugateError, ConjugatePointsHaveTheSameError) {
  std::vector<std::array<std::string, 5>> equations = {
      {"1", "0", "2", "0", "1"},                       // (x^2 + 1)^2: a double pair
      {"1", "-4", "8", "-8", "4"},                      // (x^2 - 2x + 2)^2
      {"0", "0", "1", "2", "5"},                        // -1 +- 2i, exact hits
      {"1", "0", "0", "0", "1"},                        // the unit's eighth roots
      {"1", "2.0000000000000000000000000001", "3", "2", "1"},  // long text
      {"1", "-2", "2.0000000000000000001", "-2", "1.0000000000000000001"},  // a cluster
      {"3", "1e-300", "1e300", "0", "7"},               // far exponents
  };
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> uniform(-10, 10);
  for (int i = 0; i < 300; ++i) {
    std::array<std::string, 5> texts;
    for (std::string& text : texts) text = Text17(uniform(random));
    equations.push_back(texts);
  }
  int pairs = 0;
  for (const auto& texts : equations) {
    const exact::Result r = exact::Solve(texts, ".");
    if (r.status != exact::Status::kCertified) continue;
    for (std::size_t j = 0; j < r.roots.size(); ++j) {
      const double x = std::strtod(exact::ToText(r.roots[j].re17).c_str(), nullptr);
      const double y = std::strtod(exact::ToText(r.roots[j].im17).c_str(), nullptr);
      if (y <= 0) continue;
      ++pairs;
      // The root's own rounding, a few ulps off in each part, and points
      // between it and its neighbours.
      std::vector<std::array<double, 2>> points = {{x, y}};
      for (int k : {-3, -1, 1, 2, 40}) {
        points.push_back({std::nextafter(x, k * HUGE_VAL), y + k * std::ldexp(y, -52)});
        points.push_back({x * (1 + k * 0x1p-30), y * (1 - k * 0x1p-20)});
      }
      points.push_back({0, y});
      points.push_back({x, 1e-300});
      for (const auto& p : points) {
        const exact::Nearest up = exact::NearestRoot(r, p[0], p[1]);
        const exact::Nearest down = exact::NearestRoot(r, p[0], -p[1]);
        ASSERT_EQ(Bits(up.error), Bits(down.error))
            << texts[0] << ' ' << texts[1] << ' ' << texts[2] << ' ' << texts[3] << ' ' << texts[4]
            << " at " << Text17(p[0]) << ' ' << Text17(p[1]);
        ASSERT_GE(up.index, 0);
        // The nearest roots conjugate too (equally near ones aside).
        if (up.index != down.index) {
          EXPECT_EQ(r.roots[up.index].re17.digits, r.roots[down.index].re17.digits);
        }
      }
    }
  }
  EXPECT_GT(pairs, 200);  // the samples do reach non-real roots
}

}  // namespace
