#include "number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "errors.h"
#include "fp.h"

using namespace command;
using namespace solvers;

namespace {

// Values are compared to the bit: 0 and -0 differ.
::testing::AssertionResult SameBits(long double expected, long double actual) {
  // Only the 10 bytes of the x87 format carry the value.
  if (std::memcmp(&expected, &actual, 10) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << std::hexfloat << expected << " got "
                                       << actual << std::defaultfloat;
}

// The tables are written with "," as the separator; with "." as the
// separator the two characters change places, so "0.5", which is invalid
// with ",", becomes "0,5", invalid with ".".
std::string WithSeparator(std::string text, const std::string& separator) {
  if (separator == ",") return text;
  for (char& c : text) {
    if (c == ',') {
      c = '.';
    } else if (c == '.') {
      c = ',';
    }
  }
  return text;
}

std::string ErrorText(const std::string& text) {
  try {
    ParseReal(text);
  } catch (const ConvertError& e) {
    return e.Message();
  }
  return "(accepted)";
}

class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFloatState(); }
  void TearDown() override { SetDecimalSeparator("."); }
};

// ---------------------------------------------------------------- FormatReal

struct FormatCase {
  double value;
  const char* text;  // with "," as the separator
};

const FormatCase kFormatCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {-2.5, "-2,5"},
    {100, "100"},
    {1.0 / 3, "0,333333333333333"},
    {2.0 / 3, "0,666666666666667"},
    {1.4142135623730951, "1,4142135623731"},  // sqrt(2)
    {0.1 + 0.2, "0,3"},
    {0.0001, "0,0001"},
    {-0.0009999, "-0,0009999"},
    {0.00001, "1E-5"},
    {0.0000123456, "1,23456E-5"},
    {3.552713678800501e-15, "3,5527136788005E-15"},
    {123456789012345, "123456789012345"},
    {999999999999999.5, "1E15"},
    {1234567890123456, "1,23456789012346E15"},
    {1e20, "1E20"},
    {-1e-7, "-1E-7"},
    {std::numeric_limits<double>::max(), "1,79769313486232E308"},
    {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    // Exactly 1,744125780887544996...: 18 digits give ...54500, which the
    // 16th digit then rounds up; rounding straight to 15 would give ...54.
    {1.744125780887545, "1,74412578088755"},
    // A carry through every digit raises the exponent.
    {9.999999999999998, "10"},
    {0.0009999999999999998, "0,001"},
    {-99999.99999999999, "-100000"},
    // Below 0.0001, but rounded to it: plain notation.
    {9.999999999999999e-5, "0,0001"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

void PrintTo(const FormatCase& k, std::ostream* os) {
  *os << std::hexfloat << k.value << std::defaultfloat << " \"" << k.text << "\"";
}

class FormatRealTest : public NumberTextTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, FormatCase>> {};

TEST_P(FormatRealTest, Text) {
  const std::string separator = std::get<0>(GetParam());
  const FormatCase& k = std::get<1>(GetParam());
  SetDecimalSeparator(separator);
  EXPECT_EQ(WithSeparator(k.text, separator), FormatReal(k.value));
}

INSTANTIATE_TEST_SUITE_P(Table, FormatRealTest,
                         ::testing::Combine(::testing::Values(",", "."),
                                            ::testing::ValuesIn(kFormatCases)));

// The reference: glibc's printf of the value widened to long double, which
// is correctly rounded, then the 16th of its 18 digits decides the 15th.
std::string ReferenceDigits(double x, int& exponent) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17Le", static_cast<long double>(std::fabs(x)));
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
  exponent = std::atoi(text + 20) + 1;
  std::string kept = digits.substr(0, 15);
  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0) {
      kept = "1";
      ++exponent;
    } else {
      ++kept[i];
    }
  }
  while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
  return kept;
}

// The digits and exponent of a FormatReal text in exponent notation.
std::string TextDigits(const std::string& text, int& exponent) {
  std::string digits;
  std::size_t i = text[0] == '-' ? 1 : 0;
  for (; text[i] != 'E'; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  exponent = std::atoi(text.c_str() + i + 1) + 1;
  return digits;
}

double RandomDouble(std::mt19937_64& random) {
  for (;;) {
    // Sorted out by the bits: comparing a signaling NaN raises a flag.
    const std::uint64_t bits = random();
    const std::uint64_t magnitude = bits & 0x7FFFFFFFFFFFFFFF;
    if (magnitude == 0 || magnitude >= 0x7FF0000000000000) continue;
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }
}

TEST_F(NumberTextTest, FormatRealDigitsMatchPrintfOfExactValue) {
  // Exponent notation everywhere, so that the digits can be read back.
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 200000; ++i) {
    const double x = RandomDouble(random);
    if (std::fabs(x) >= 1e-4 && std::fabs(x) < 1e15) continue;
    int expected_exponent = 0, exponent = 0;
    const std::string expected = ReferenceDigits(x, expected_exponent);
    const std::string text = FormatReal(x);
    const std::string digits = TextDigits(text, exponent);
    ASSERT_EQ(expected, digits) << std::hexfloat << x << " " << text;
    ASSERT_EQ(expected_exponent, exponent) << std::hexfloat << x << " " << text;
    ASSERT_EQ(x < 0, text[0] == '-') << text;
  }
}

TEST_F(NumberTextTest, FormatRealDigitsMatchPrintfWhereTheRoundingIsClose) {
  // Doubles next to a 16-digit decimal ending in 5: their 18 digits end in
  // ...5000 give or take a little, where the 16th digit decides and a fast
  // estimate of it is least sure.
  std::mt19937_64 random(5);
  for (int i = 0; i < 100000; ++i) {
    char text[48];
    const unsigned long long digits = 100000000000000ULL + random() % 900000000000000ULL;
    const int exponent = static_cast<int>(random() % 600) - 300;
    std::snprintf(text, sizeof text, "%llu5e%d", digits, exponent < 0 ? exponent - 20 : exponent + 20);
    double x = std::strtod(text, nullptr);
    if (!std::isfinite(x) || x == 0) continue;
    if (i % 3 == 1) x = std::nextafter(x, 0.0);
    if (i % 3 == 2) x = std::nextafter(x, HUGE_VAL);
    if (std::fabs(x) >= 1e-4 && std::fabs(x) < 1e15) continue;
    int expected_exponent = 0, text_exponent = 0;
    const std::string expected = ReferenceDigits(x, expected_exponent);
    const std::string shown = FormatReal(x);
    ASSERT_EQ(expected, TextDigits(shown, text_exponent)) << std::hexfloat << x << " " << shown;
    ASSERT_EQ(expected_exponent, text_exponent) << std::hexfloat << x << " " << shown;
  }
}

TEST_F(NumberTextTest, FormatRealRoundTripsThroughParseReal) {
  const double ends[] = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::min(),
                         std::numeric_limits<double>::denorm_min(), 1e15, 0.0001};
  std::mt19937_64 random(7);
  for (const char* separator : {",", "."}) {
    SetDecimalSeparator(separator);
    for (int i = 0; i < 100000; ++i) {
      const double x = i < 6 ? ends[i] : RandomDouble(random);
      const std::string text = FormatReal(x);
      try {
        const double stored = Store(ParseReal(text));
        ASSERT_EQ(text, FormatReal(stored)) << std::hexfloat << x;
      } catch (const FloatError& e) {
        // Only 15 digits of the largest doubles round beyond the range.
        ResetFloatState();
        ASSERT_EQ(FloatError::Kind::Overflow, e.What()) << text;
        ASSERT_EQ(WithSeparator(x < 0 ? "-1,79769313486232E308" : "1,79769313486232E308",
                                separator),
                  text);
      }
    }
  }
}

// FormatReal may leave inexact behind (its scaling rounds), but it raises
// no fault and clears nothing: a later store reads only its own faults.
TEST_F(NumberTextTest, FormatRealRaisesNoFaultFlag) {
  const double values[] = {0.1, 1.0 / 3, 1e300, std::numeric_limits<double>::denorm_min(), -0.0,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::signaling_NaN()};
  for (const int before : {0, FE_ALL_EXCEPT, FE_INEXACT, FE_OVERFLOW | FE_UNDERFLOW}) {
    for (const double x : values) {
      std::feclearexcept(FE_ALL_EXCEPT);
      std::feraiseexcept(before);
      FormatReal(x);
      const int faults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
      EXPECT_EQ(before & faults, std::fetestexcept(faults)) << x;
      EXPECT_EQ(before, std::fetestexcept(before)) << x;
    }
  }
}

// ----------------------------------------------------------------- ParseReal

struct ParseCase {
  const char* text;  // with "," as the separator
  bool valid;
  long double value;
};

const ParseCase kParseCases[] = {
    {"12", true, 12},
    {"  -0,5  ", true, -0.5L},
    {"+3", true, 3},
    {"5,", true, 5},
    {",5", true, 0.5L},
    {"0,5", true, 0.5L},
    {",", true, 0},
    {"-,", true, -0.0L},
    {"-0", true, -0.0L},
    {"1,5E3", true, 1500},
    {"1,5e+3", true, 1500},
    {"2e", true, 2},
    {"2E-", true, 2},
    {"25e-1", true, 2.5L},
    // Leading zeros keep the exponent below 500, so every digit is read.
    {"1e00000000000000000003", true, 1000},
    // Digits that are all zeros give 0 however large the exponent.
    {"0e4999", true, 0},
    {"-0,000e-4999", true, -0.0L},
    // Below the extended range.
    {"1e-4999", true, 0},
    {"1e5000", false, 0},
    {"1e4999", false, 0},
    {"-", false, 0},
    {"e5", false, 0},
    {"1 000", false, 0},
    {"0.5", false, 0},
    {"\t5", false, 0},
    {"5\t", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"+", false, 0},
    {"--1", false, 0},
    {"- 1", false, 0},
    {"1,5,", false, 0},
    {"1e5 5", false, 0},
    {"1e+-5", false, 0},
    {"0x10", false, 0},
    {"INF", false, 0},
    {"NAN", false, 0},
};

void PrintTo(const ParseCase& k, std::ostream* os) { *os << "\"" << k.text << "\""; }

class ParseRealTest : public NumberTextTest,
                      public ::testing::WithParamInterface<std::tuple<const char*, ParseCase>> {};

TEST_P(ParseRealTest, Value) {
  const std::string separator = std::get<0>(GetParam());
  const ParseCase& k = std::get<1>(GetParam());
  SetDecimalSeparator(separator);
  const std::string text = WithSeparator(k.text, separator);
  if (k.valid) {
    EXPECT_TRUE(SameBits(k.value, ParseReal(text))) << "'" << text << "'";
  } else {
    EXPECT_THROW(ParseReal(text), ConvertError) << "'" << text << "'";
  }
  EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
}

INSTANTIATE_TEST_SUITE_P(Table, ParseRealTest,
                         ::testing::Combine(::testing::Values(",", "."),
                                            ::testing::ValuesIn(kParseCases)));

TEST_F(NumberTextTest, ParseRealErrorQuotesTheWholeText) {
  SetDecimalSeparator(",");
  EXPECT_EQ("'0.5' is not a valid floating point value", ErrorText("0.5"));
  EXPECT_EQ("'0.5' is not a valid floating point value.", ErrorBoxText(ErrorText("0.5")));
  EXPECT_EQ("'  1 000 ' is not a valid floating point value", ErrorText("  1 000 "));
  EXPECT_EQ("'' is not a valid floating point value", ErrorText(""));
  const std::string with_nul("1\0", 2);
  EXPECT_EQ("'" + with_nul + "' is not a valid floating point value", ErrorText(with_nul));
}

TEST_F(NumberTextTest, StoringOutOfDoubleRange) {
  // Inside the extended range both are accepted; the store decides.
  const long double big = ParseReal("1e500");
  EXPECT_TRUE(SameBits(1e500L, big));
  EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
  try {
    Store(big);
    FAIL() << "no error";
  } catch (const FloatError& e) {
    EXPECT_EQ(FloatError::Kind::Overflow, e.What());
    EXPECT_EQ("Floating point overflow.", ErrorBoxText(ErrorMessage(e)));
  }
  ResetFloatState();
  const long double tiny = ParseReal("1e-400");
  EXPECT_GT(tiny, 0);
  EXPECT_TRUE(SameBits(0.0, Store(tiny)));
}

TEST_F(NumberTextTest, PowersOfTenAreCorrectlyRounded) {
  // 1eN is 1 * 10^N and 1e-N is 1 / 10^N, so each power shows through;
  // glibc's strtold rounds correctly.
  for (int n = 0; n <= 4932; ++n) {
    const std::string text = "1e" + std::to_string(n);
    const long double power = std::strtold(text.c_str(), nullptr);
    ASSERT_TRUE(SameBits(power, ParseReal(text))) << n;
    ASSERT_TRUE(SameBits(1 / power, ParseReal("1e-" + std::to_string(n)))) << n;
  }
}

TEST_F(NumberTextTest, ParseRealAccumulatesEveryDigit) {
  // 2^64 + 1 needs 65 bits: the last digit is rounded away (to even) in the
  // sum, and the separator position only scales the result.
  EXPECT_TRUE(SameBits(18446744073709551616.0L, ParseReal("18446744073709551617")));
  EXPECT_TRUE(SameBits(18446744073709551616.0L / 10, ParseReal("1844674407370955161.7")));
  EXPECT_TRUE(SameBits(18446744073709551616.0L * 1e3L, ParseReal("18446744073709551617e3")));
}

TEST_F(NumberTextTest, ParseRealMatchesTheDigitByDigitSum) {
  // The value as defined: every digit added in extended precision, then one
  // multiplication or division by the correctly rounded power of ten.
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    std::string digits(1 + random() % 40, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    const int point = static_cast<int>(random() % (digits.size() + 1));
    const int exponent = static_cast<int>(random() % 81) - 40;
    const std::string text = digits.substr(0, point) + "." + digits.substr(point) + "e" +
                             std::to_string(exponent);
    long double sum = 0;
    for (const char c : digits) sum = sum * 10 + (c - '0');
    const int scale = exponent - static_cast<int>(digits.size() - point);
    const long double power =
        std::strtold(("1e" + std::to_string(scale < 0 ? -scale : scale)).c_str(), nullptr);
    const long double expected = scale < 0 ? sum / power : sum * power;
    ASSERT_TRUE(SameBits(expected, ParseReal(text))) << text;
  }
  ResetFloatState();
}

TEST_F(NumberTextTest, ManyFractionDigitsDivideInStages) {
  // 10^4940 is beyond the extended range, the value about 1e-40 is not.
  const std::string text = "0," + std::string(39, '0') + "1" + std::string(4900, '0');
  SetDecimalSeparator(",");
  const double stored = Store(ParseReal(text));
  EXPECT_NEAR(1.0, stored / 1e-40, 1e-13);
}

TEST_F(NumberTextTest, LongTexts) {
  const std::string ones(100000, '1');
  EXPECT_THROW(ParseReal(ones), ConvertError);
  EXPECT_THROW(ParseReal(std::string(1 << 20, '7') + "x"), ConvertError);
  EXPECT_TRUE(SameBits(1, ParseReal(std::string(1 << 20, '0') + "1")));
  EXPECT_TRUE(SameBits(0, ParseReal(std::string(1 << 20, '0'))));
  // A million fraction digits before the 1.
  EXPECT_TRUE(SameBits(0, ParseReal("." + std::string(1 << 20, '0') + "1")));
  // The exponent makes up for the fraction digits.
  EXPECT_TRUE(SameBits(1, ParseReal("." + std::string(4990, '0') + "1e4991")));
  EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
}

TEST_F(NumberTextTest, ParseRealLeavesFlagsAsFound) {
  // Inexact, overflow and underflow all happen inside; invalid texts throw.
  const char* const texts[] = {"0.1", "1e4999", "1e-4999", "1e500", "x", "0e4999"};
  for (const int before : {0, FE_ALL_EXCEPT, FE_DIVBYZERO}) {
    for (const char* text : texts) {
      std::feclearexcept(FE_ALL_EXCEPT);
      std::feraiseexcept(before);
      try {
        ParseReal(text);
      } catch (const ConvertError&) {
      }
      EXPECT_EQ(before, std::fetestexcept(FE_ALL_EXCEPT)) << text;
    }
  }
}

TEST_F(NumberTextTest, ParseRealAnyBytes) {
  // Whatever the bytes, a value or the conversion error quoting them.
  const char alphabet[] = {'0', '1', '9', ',', '.', 'e', 'E', '+', '-', ' ', '\t', '\0',
                           '\x80', '\xD9', '\xAB', '\xFF', 'x'};
  std::mt19937 random(11);
  for (const char* separator : {",", "\xD9\xAB"}) {
    SetDecimalSeparator(separator);
    for (int i = 0; i < 20000; ++i) {
      std::string text(random() % 12, ' ');
      for (char& c : text) c = alphabet[random() % sizeof alphabet];
      try {
        ParseReal(text);
      } catch (const ConvertError& e) {
        ASSERT_EQ("'" + text + "' is not a valid floating point value", e.Message());
      }
    }
  }
  EXPECT_EQ(0, std::fetestexcept(FE_ALL_EXCEPT));
}

// ------------------------------------------------------------ The separator

TEST(DecimalSeparatorDefault, IsPoint) {
  // In a process of its own, before any test has set it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(DecimalSeparator() == "." ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

struct SeparatorCase {
  const char* separator;
  const char* result;
};

void PrintTo(const SeparatorCase& k, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(k.separator));
}

class SetDecimalSeparatorTest : public NumberTextTest,
                                public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(SetDecimalSeparatorTest, OneCodePointOrPoint) {
  SetDecimalSeparator(",");
  SetDecimalSeparator(GetParam().separator);
  EXPECT_EQ(GetParam().result, DecimalSeparator());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetDecimalSeparatorTest,
    ::testing::Values(SeparatorCase{",", ","}, SeparatorCase{".", "."},
                      SeparatorCase{"\xD9\xAB", "\xD9\xAB"},          // U+066B
                      SeparatorCase{"\xE2\x80\xA4", "\xE2\x80\xA4"},  // U+2024
                      SeparatorCase{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                      SeparatorCase{"", "."}, SeparatorCase{",,", "."}, SeparatorCase{", ", "."},
                      SeparatorCase{"\xD9", "."},              // cut short
                      SeparatorCase{"\x80", "."},              // continuation byte alone
                      SeparatorCase{"\xC0\xAC", "."},          // overlong ","
                      SeparatorCase{"\xED\xA0\x80", "."},      // surrogate
                      SeparatorCase{"\xF4\x90\x80\x80", "."},  // beyond U+10FFFF
                      SeparatorCase{"\xD9\xAB\xD9\xAB", "."}));

TEST_F(NumberTextTest, MultibyteSeparator) {
  const std::string separator = "\xD9\xAB";  // U+066B ARABIC DECIMAL SEPARATOR
  SetDecimalSeparator(separator);
  EXPECT_EQ("-2" + separator + "5", FormatReal(-2.5));
  EXPECT_EQ("0" + separator + "0001", FormatReal(0.0001));
  EXPECT_EQ("1" + separator + "23456E-5", FormatReal(0.0000123456));
  EXPECT_TRUE(SameBits(-0.5L, ParseReal(" -0" + separator + "5 ")));
  EXPECT_TRUE(SameBits(1, ParseReal("1" + separator)));
  EXPECT_TRUE(SameBits(-0.0L, ParseReal("-" + separator)));
  EXPECT_TRUE(SameBits(1500, ParseReal("1" + separator + "5e3")));
  EXPECT_THROW(ParseReal("0.5"), ConvertError);
  EXPECT_THROW(ParseReal("0,5"), ConvertError);
  EXPECT_THROW(ParseReal("0\xD9" "5"), ConvertError);  // half a separator
  EXPECT_THROW(ParseReal("0\xD9"), ConvertError);
}

}  // namespace
