#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "json.h"
#include "number_text.h"
#include "number_texts.h"

using namespace command;

namespace {

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Both texts of one generation against FormatReal and the "%.17g" writer,
// each working on its own; "" when they agree.
std::string Mismatch(double value, const std::string& separator) {
  cli::NumberTexts texts;
  cli::MakeNumberTexts(value, separator, texts);
  std::string window = FormatReal(value);
  const std::size_t at = window.find(DecimalSeparator());
  if (at != std::string::npos) window.replace(at, DecimalSeparator().size(), separator);
  if (texts.Window() != window) return "window " + std::string(texts.Window()) + " vs " + window;
  if (texts.Exact() != ExactNumberText(value)) {
    return "exact " + std::string(texts.Exact()) + " vs " + ExactNumberText(value);
  }
  return "";
}

class NumberTextsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { SetDecimalSeparator(GetParam()); }
  void TearDown() override { SetDecimalSeparator("."); }
};

// The window rounds 18 correct digits to 15 with halves up, "%.17g" the
// exact value to 17 with ties to even: values at those boundaries, at the
// carries to the next power of ten, at the switches between fixed and
// exponent layouts, and at the ends of the short path.
TEST_P(NumberTextsTest, AgreesWithEachTextAlone) {
  const double cases[] = {
      0.0, -0.0, 1.0, 0.1, 0.5, 2.5, 1.0 / 3.0, 2.0 / 3.0, 0.30000000000000004,
      1e-4, 9.9999999999999995e-5, 1e-3, 1e-5, 1e14, 1e15, 999999999999999.5,
      999999999999999.4, 9.9999999999999949e14, 1e16, 1e17, 99999999999999999.0,
      123456789012345678.0, 1e21, 1e22, 1e23, 1e-21, 1e-22, 1e38, 1e39,
      9007199254740993.0, 0.12345678901234550, 0.12345678901234549, 1.0000000000000005,
      1.0000000000000004, 9.9999999999999995, 9.999999999999999, 99.999999999999995,
      std::ldexp(1.0, 74), std::ldexp(1.0, 75), std::ldexp(1.0, -20), std::ldexp(1.0, -74),
      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),
  };
  const std::string separators[] = {GetParam(), "\u0416"};
  for (const std::string& separator : separators) {
    for (double value : cases) {
      EXPECT_EQ(Mismatch(value, separator), "") << value;
      EXPECT_EQ(Mismatch(-value, separator), "") << value;
    }
  }
  std::mt19937_64 random(20261225);
  for (int i = 0; i < 600000; ++i) {
    // Bit patterns over every exponent; values of the size of roots and
    // residuals; decimals with few digits, whose texts end in zeros or
    // sit on a tie.
    double value = FromBits(random());
    if (i % 3 == 1) {
      value = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                         static_cast<int>(random() % 200) - 120);
    } else if (i % 3 == 2) {
      value = static_cast<double>(static_cast<std::int64_t>(random() >> 20)) /
              std::pow(10.0, static_cast<double>(random() % 30));
    }
    ASSERT_EQ(Mismatch(value, GetParam()), "") << value;
  }
}

// Texts taken from the number before (the same bits, or the negation) are
// those a generation of their own gives; a neighbour, a zero of the other
// sign and an unrelated number make their own.
TEST_P(NumberTextsTest, TakenFromTheNumberBeforeAsMadeAlone) {
  const std::string separator = GetParam();
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 200000; ++i) {
    double value = i % 2 ? FromBits(random())
                         : std::uniform_real_distribution<double>(-10, 10)(random);
    if (i % 7 == 0) value = i % 14 ? 0.0 : -0.0;
    const double next = std::nextafter(value, 1e300);
    const double befores[] = {value, -value, next, -next, 0.0, -0.0, 1.5,
                              std::numeric_limits<double>::infinity()};
    cli::NumberTexts alone;
    cli::MakeNumberTexts(value, separator, alone);
    for (double before : befores) {
      cli::NumberTexts texts_before, taken;
      cli::MakeNumberTexts(before, separator, texts_before);
      cli::MakeNumberTextsLike(value, before, texts_before, separator, taken);
      ASSERT_EQ(taken.Window(), alone.Window()) << value << " after " << before;
      ASSERT_EQ(taken.Exact(), alone.Exact()) << value << " after " << before;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, NumberTextsTest, ::testing::Values(".", ","));

}  // namespace
