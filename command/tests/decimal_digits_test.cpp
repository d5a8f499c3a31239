// The eight digits of a number below 10^8, written in one word, against a
// digit at a time: every value below 2,000,000 and around each power of
// ten, and random ones.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "decimal_digits.h"

namespace {

std::string OneByOne(std::uint32_t v) {
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, v /= 10) text[i] = static_cast<char>('0' + v % 10);
  return text;
}

TEST(WriteEight, EveryDigitInPlace) {
  auto check = [](std::uint32_t v) {
    char out[8];
    command::decimal::WriteEight(out, v);
    return std::string(out, 8) == OneByOne(v);
  };
  for (std::uint32_t v = 0; v < 2000000; ++v) ASSERT_TRUE(check(v)) << v;
  for (std::uint32_t power = 10; power <= 100000000; power *= 10) {
    for (std::uint32_t v = power - 1000; v < power + 1000 && v < 100000000; ++v) {
      ASSERT_TRUE(check(v)) << v;
    }
  }
  std::mt19937 random(20261225);
  for (int i = 0; i < 2000000; ++i) {
    const std::uint32_t v = random() % 100000000;
    ASSERT_TRUE(check(v)) << v;
  }
  EXPECT_TRUE(check(99999999));
}

}  // namespace
