#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "json.h"

namespace {

std::string Printf17(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The short path must give printf's text to the letter: every exponent
// range, the boundaries of fixed and exponent notation, ties, carries.
TEST(ExactNumberText, AgreesWithPrintf) {
  const double cases[] = {
      0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1e-4, 9.9999999999999995e-5, 1e-5, 1e-6,
      1e-7, 1e15, 1e16, 1e17, 99999999999999999.0, 1e22, 1e23, 123456789012345678.0,
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), 4.9406564584124654e-324,
      9007199254740993.0, 0.30000000000000004, 2.5, 1.0 / 3.0, 2.0 / 3.0,
      std::ldexp(1.0, 74), std::ldexp(1.0, 75), std::ldexp(1.0, -20), std::ldexp(1.0, -30),
  };
  for (double value : cases) {
    EXPECT_EQ(ExactNumberText(value), Printf17(value)) << Printf17(value);
    EXPECT_EQ(ExactNumberText(-value), Printf17(-value)) << Printf17(value);
  }
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 2000000; ++i) {
    // Uniform bit patterns cover every exponent; scaled uniform values the
    // magnitudes of typical roots and residuals.
    double value = FromBits(random());
    if (i % 2) {
      value = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                         static_cast<int>(random() % 160) - 80);
    }
    if (!std::isfinite(value)) continue;
    ASSERT_EQ(ExactNumberText(value), Printf17(value)) << Printf17(value);
  }
  // Integers and short decimals, whose 17 digits end in zeros or ties.
  for (int i = 0; i < 200000; ++i) {
    const double value = static_cast<double>(static_cast<std::int64_t>(random() >> 10)) /
                         std::pow(10.0, static_cast<double>(random() % 25));
    ASSERT_EQ(ExactNumberText(value), Printf17(value)) << Printf17(value);
  }
}

TEST(JsonString, EscapesAndReplaces) {
  EXPECT_EQ(JsonString("a\"b\\c\x01\x7f\r\n\t"), "\"a\\\"b\\\\c\\u0001\\u007f\\r\\n\\t\"");
  EXPECT_EQ(JsonString("\xff\xc3" "ж\xe2\x82"), "\"\xEF\xBF\xBD\xEF\xBF\xBD" "ж\xEF\xBF\xBD\xEF\xBF\xBD\"");
  EXPECT_EQ(JsonString("\xed\xa0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

}  // namespace
