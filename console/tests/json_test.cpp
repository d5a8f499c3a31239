#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "json.h"
#include "utf8.h"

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

// Byte by byte, as plainly as it can be said: what the word-at-a-time
// escaping must give on any bytes.
std::string SlowJsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      out += length == 0 ? std::string("\xEF\xBF\xBD") : text.substr(i, length);
      i += length == 0 ? 1 : length;
      continue;
    }
    static const char* const kShort[] = {"\\\"", "\\\\", "\\b", "\\f", "\\n", "\\r", "\\t"};
    const char* const found = std::strchr("\"\\\b\f\n\r\t", ch);
    if (ch != 0 && found != nullptr) {
      out += kShort[found - "\"\\\b\f\n\r\t"];
    } else if (ch < 0x20 || ch == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", ch);
      out += escape;
    } else {
      out += static_cast<char>(ch);
    }
    ++i;
  }
  return out + "\"";
}

// Random texts from the bytes where a mask could slip: lead bytes at each
// place of an eight-byte word (the last one's continuation in the next),
// stray and doubled continuations, the overlong leads 0xC0 and 0xC1, the
// edges of the two-byte range, three- and four-byte letters, and the ASCII
// bytes next to the escaped ones.
TEST(JsonString, AgreesWithBytewiseEscaping) {
  static const unsigned char kBytes[] = {
      'a', '0', ' ', '!', '#', '[', ']', '~', '"', '\\', 0x00, 0x01, 0x08, 0x1F, 0x20,
      0x7E, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xC2, 0xD0, 0xDF, 0xE0, 0xE2, 0xED, 0xEF,
      0xF0, 0xF4, 0xF5, 0xFF, 0x9F, 0xA0, '\t', '\n', '\r'};
  static const char* const kPieces[] = {"ж", "корень ", "x⁴", "€", "😀", "\\text{", "1,5"};
  std::mt19937 random(20261225);
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    const int size = static_cast<int>(random() % 40);
    while (static_cast<int>(text.size()) < size) {
      if (random() % 4 == 0) {
        text += kPieces[random() % (sizeof kPieces / sizeof *kPieces)];
      } else {
        text += static_cast<char>(kBytes[random() % sizeof kBytes]);
      }
    }
    ASSERT_EQ(JsonString(text), SlowJsonString(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace

namespace {

// A literal made from an earlier one's must be the text's own literal for
// any pair: the roots' forms (one number apart, with backslashes before it
// or not, the number at either end), a change next to a lead byte or a
// continuation, a quote or a backslash swapped in, two changes apart, and
// random edits of random texts.
TEST(JsonString, FromAnEarlierLiteral) {
  const std::pair<std::string, std::string> kPairs[] = {
      {"\\text{корень } 2 \\text{ многочлена } 3x^{4} + x", "\\text{корень } 1 \\text{ многочлена } 3x^{4} + x"},
      {"корень 3 многочлена 3x⁴ + x", "корень 2 многочлена 3x⁴ + x"},
      {"RootOf(3*x^4 + x - 1, 4)", "RootOf(3*x^4 + x - 1, 3)"},
      {"2\\a", "1\\a"},
      {"\\a2", "\\a1"},
      {"\xD0" "2\xB0", "\xD0" "1\xB0"},
      {"\xE2\x81" "2", "\xE2\x81" "1"},
      {"a\"b", "a1b"},
      {"a\\b", "a1b"},
      {"x2\\y3", "x1\\y4"},
      {"x2жy3\\", "x1жy4\\"},
      {"same", "same"},
      {"\\same\x01", "\\same\x01"},
      {"short", "longer"},
  };
  for (const auto& [text, before] : kPairs) {
    EXPECT_EQ(JsonStringLike(text, before), SlowJsonString(text)) << text << " from " << before;
  }
  static const unsigned char kBytes[] = {'a', '1', '7', ' ', '"', '\\', 0x01, 0x7F, 0x80, 0xBF,
                                         0xC0, 0xC2, 0xD0, 0xE2, 0xED, 0xF0, 0xFF, '\n'};
  static const char* const kPieces[] = {"ж", "корень ", "x⁴", "😀", "\\text{"};
  std::mt19937 random(20261226);
  for (int n = 0; n < 50000; ++n) {
    std::string before;
    const int size = static_cast<int>(random() % 48);
    while (static_cast<int>(before.size()) < size) {
      if (random() % 4 == 0) {
        before += kPieces[random() % (sizeof kPieces / sizeof *kPieces)];
      } else {
        before += static_cast<char>(kBytes[random() % sizeof kBytes]);
      }
    }
    std::string text = before;
    const int edits = before.empty() ? 0 : static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      text[at] = random() % 2 == 0 ? static_cast<char>('0' + random() % 10)
                                   : static_cast<char>(kBytes[random() % sizeof kBytes]);
    }
    ASSERT_EQ(JsonStringLike(text, before), SlowJsonString(text))
        << ::testing::PrintToString(text) << " from " << ::testing::PrintToString(before);
  }
}

}  // namespace
