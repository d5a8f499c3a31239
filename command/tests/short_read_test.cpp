// The one-pass reader of short coefficient texts against the general one:
// the same bits for every text, and the same texts refused.

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "errors.h"
#include "fp.h"
#include "number_text.h"

using namespace command;

namespace {

// Both readers on one text: the value's ten bytes, or "refused".
std::string Outcome(long double (*read)(const std::string&), const std::string& text) {
  try {
    const long double value = read(text);
    char bytes[2 * 10 + 1];
    unsigned char raw[16] = {};
    std::memcpy(raw, &value, 10);
    for (int i = 0; i < 10; ++i) std::snprintf(bytes + 2 * i, 3, "%02x", raw[9 - i]);
    return bytes;
  } catch (const ConvertError&) {
    return "refused";
  }
}

::testing::AssertionResult ReadAlike(const std::string& text) {
  const std::string full = Outcome(ParseRealInFull, text);
  const std::string fast = Outcome(ParseRealUnheld, text);
  solvers::ResetFloatState();
  if (full == fast) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "'" << text << "': in full " << full << ", read "
                                       << fast;
}

class ShortReadTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { SetDecimalSeparator("."); }
};

// Written with "."; each is also read with "," as the separator, both
// characters swapped.
const char* const kEdges[] = {
    // Zeros and signs.
    "0", "-0", "+0", "0.0", "-0.000", "000", "-.0", "0.", "00.00e5", "0e999", "-0e-999",
    // Leading zeros, in the integer and after the separator.
    "00012.5", "0.000123", "-000.0001e3", "0001", "10.01", "100", "1000.0001",
    // 19 significant digits, the most an integer below 2^64 holds, and 20.
    "1234567890123456789", "9999999999999999999", "12345678901234567890",
    "1234567890.123456789", "1234567890.1234567891", "0.0000000000000000000001234567890123456789",
    "0.00000000000000000000012345678901234567891", "000000000001234567890123456789",
    "1234567890123456789000", "1234567890123456789.000",
    // An integer that wraps to 0 in 64 bits (2^64), with a fraction.
    "18446744073709551616.000001", "18446744073709551616",
    // Halfway and near-halfway texts between doubles and between extended values.
    "9007199254740993", "9007199254740992.5", "0.1", "0.3", "2.5", "-2.5000000000000001",
    "1.0000000000000000000542101086242752217", "18446744073709551615", "18446744073709551617",
    "1.00000000000000011102230246251565404236316680908203125", "4.35e-1",
    // The edges of double and of extended range; subnormals.
    "4.9406564584124654e-324", "2.4703282292062327e-324", "2.2250738585072014e-308",
    "2.2250738585072009e-308", "1.7976931348623157e308", "1.7976931348623159e308", "1e308",
    "1e-308", "1e-320", "1e999", "1e-999", "9.999e999", "1e4932", "1.18973149535723176e4932",
    "1.2e4932", "3.6e-4951", "1e-4951", "1e-4999", "1e5000", "0.0001e-999", "1000e-999",
    "123456789e999", "123456789e-999", "9999999999999999999e999",
    // Exponents: signs, leading zeros, none, more digits than three.
    "1e", "1e+", "1E-", "1e5", "1E5", "1e+5", "1e-5", "1e005", "1E-005", "1e0005", "5e-0",
    "1e00000000000000000003", "2e-3e", "2e3.", "2e--3", "2e+-3", ".e5", "e5",
    // Separators alone and misplaced, signs, blanks, other bytes.
    ".", "-.", "+.", ".5", "-.5", "+.5", "5.", "1..5", "1.5.", "1.5,", "1,5", "", "-", "+", "--1",
    "+-1", "- 1", " 1.5", "1.5 ", " ", "1 5", "1\t", "0x10", "INF", "nan", "1e5 ", "١٢",
};

TEST_P(ShortReadTest, EdgesReadAsInFull) {
  for (const char* separator : {".", ","}) {
    SetDecimalSeparator(separator);
    std::string text = GetParam();
    if (separator[0] == ',') {
      for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
    }
    EXPECT_TRUE(ReadAlike(text)) << "separator " << separator;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ShortReadTest, ::testing::ValuesIn(kEdges));

TEST(ShortRead, LongTextsAndNulsReadAsInFull) {
  EXPECT_TRUE(ReadAlike(std::string("1\0", 2)));
  EXPECT_TRUE(ReadAlike(std::string("1.5\0e3", 6)));
  // Past the short reader's length; one text with 5,000 fraction zeros.
  EXPECT_TRUE(ReadAlike("1." + std::string(60, '0') + "1"));
  EXPECT_TRUE(ReadAlike("0." + std::string(5000, '0') + "1e999"));
  EXPECT_TRUE(ReadAlike(std::string(47, '0') + "1"));
  EXPECT_TRUE(ReadAlike(std::string(48, '0') + "1"));
}

// A random text of the forms a coefficient takes: "%.17g" and "%.Ng" of
// doubles across the whole range, and digit strings with a separator, signs
// and exponents anywhere, leading zeros and 1 to 22 digits.
std::string RandomText(std::mt19937_64& random) {
  char text[64];
  switch (random() % 4) {
    case 0: {
      const std::uint64_t bits = random();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      std::snprintf(text, sizeof text, "%.17g", value);
      return text;
    }
    case 1: {
      const double value = std::uniform_real_distribution<double>(-10, 10)(random);
      std::snprintf(text, sizeof text, "%.*g", static_cast<int>(1 + random() % 19), value);
      return text;
    }
    default: {
      std::string s;
      if (random() % 3 == 0) s += random() % 2 ? '-' : '+';
      const int zeros = random() % 4 == 0 ? static_cast<int>(random() % 6) : 0;
      s.append(static_cast<std::size_t>(zeros), '0');
      const int count = 1 + static_cast<int>(random() % 22);
      const int point = static_cast<int>(random() % (count + 2));
      for (int i = 0; i < count; ++i) {
        if (i == point) s += '.';
        if (i == point && random() % 3 == 0) s.append(random() % 25, '0');
        s += static_cast<char>('0' + random() % 10);
      }
      if (point == count) s += '.';
      if (random() % 2) {
        s += random() % 2 ? 'e' : 'E';
        if (random() % 2) s += random() % 2 ? '-' : '+';
        const int digits = static_cast<int>(random() % 5);
        for (int i = 0; i < digits; ++i) s += static_cast<char>('0' + random() % 10);
      }
      return s;
    }
  }
}

TEST(ShortRead, RandomTextsReadAsInFull) {
  // QUARTIC_READ_TEXTS=20000000 for a longer run.
  const char* count_text = std::getenv("QUARTIC_READ_TEXTS");
  const long count = count_text ? std::atol(count_text) : 400000;
  std::mt19937_64 random(20261225);
  int differing = 0;
  for (long i = 0; i < count && differing < 10; ++i) {
    const std::string text = RandomText(random);
    const ::testing::AssertionResult alike = ReadAlike(text);
    if (!alike) ++differing;
    EXPECT_TRUE(alike);
  }
}

}  // namespace
