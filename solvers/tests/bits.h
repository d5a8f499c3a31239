#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fp.h"
#include "root.h"

// Results are fixed to the bit, so most checks compare bit patterns: 0 and
// -0 differ, and nothing is "close enough".
inline std::uint64_t Bits(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

inline ::testing::AssertionResult SameBits(double expected, double actual) {
  if (Bits(expected) == Bits(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << std::hexfloat << expected << " got " << actual
         << std::defaultfloat;
}

// Distance in units in the last place, for results the design fixes only to
// within rounding.
inline std::int64_t Ulps(double a, double b) {
  auto key = [](double x) {
    const std::int64_t i = static_cast<std::int64_t>(Bits(x));
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
  };
  const std::int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

// Near: within n ulps, or within an absolute 4e-16 * scale for values that
// should be zero.
inline ::testing::AssertionResult Near(double expected, double actual,
                                       int ulps = 4, double zero_scale = 1.0) {
  if (expected == 0 && std::fabs(actual) <= 4e-16 * zero_scale)
    return ::testing::AssertionSuccess();
  if (Ulps(expected, actual) <= ulps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << expected << " got " << actual << " ("
         << Ulps(expected, actual) << " ulps)";
}

struct Expect {
  double re, im;
};

// Every test starts from clean flags, as the solve command does.
class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override { solvers::ResetFloatState(); }
};
