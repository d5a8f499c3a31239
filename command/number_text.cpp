#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "decimal_digits.h"
#include "errors.h"
#include "fp.h"
#include "number_syntax.h"

namespace command {

namespace {

std::string& Separator() {
  static std::string separator = ".";
  return separator;
}


// ---------------------------------------------------------------- FormatReal

void Append(char*& out, const char* text, std::size_t length) {
  std::memcpy(out, text, length);
  out += length;
}

void AppendZeros(char*& out, int count) {
  for (; count > 0; --count) *out++ = '0';
}

// ----------------------------------------------------------------- ParseReal

// 10^4932 is the largest power of ten in the extended range.
constexpr int kLargestPower = 4932;

// 5^27 < 2^64: up to 10^27 every power of ten is exact in extended precision.
constexpr int kLargestExactPower = 27;

// Rounds a multiword integer (little-endian 64-bit words, top word not 0) to
// the nearest value with a 64-bit significand, ties to even, and returns it
// scaled by 2^scale.
long double RoundToExtended(const std::vector<std::uint64_t>& words, int scale) {
  const std::size_t top = words.size() - 1;
  const int bits = static_cast<int>(64 * top) + 64 - __builtin_clzll(words[top]);
  if (bits <= 64) {
    return std::ldexp(static_cast<long double>(words[0]), scale);
  }
  int shift = bits - 64;
  const std::size_t word = shift / 64;
  const int offset = shift % 64;
  std::uint64_t significand = words[word] >> offset;
  if (offset != 0) significand |= words[word + 1] << (64 - offset);
  const int half_bit = shift - 1;
  const bool half = ((words[half_bit / 64] >> (half_bit % 64)) & 1u) != 0;
  bool below_half = (words[half_bit / 64] & ((std::uint64_t{1} << (half_bit % 64)) - 1)) != 0;
  for (int i = 0; i < half_bit / 64 && !below_half; ++i) below_half = words[i] != 0;
  if (half && (below_half || (significand & 1u))) {
    ++significand;
    if (significand == 0) {  // carried out: 2^64
      significand = std::uint64_t{1} << 63;
      ++shift;
    }
  }
  return std::ldexp(static_cast<long double>(significand), shift + scale);
}

// 10^n for 0 <= n <= kLargestPower, each rounded to nearest extended once:
// 10^n = 5^n * 2^n, with 5^n kept as an exact multiword integer. Built on
// the first use, in under a millisecond.
std::vector<long double> BuildPowersOfTen() {
  std::vector<long double> powers(kLargestPower + 1);
  long double exact = 1;
  for (int n = 0; n <= kLargestExactPower; ++n) {
    powers[n] = exact;
    exact *= 10;
  }
  std::vector<std::uint64_t> five{1};
  for (int n = 1; n <= kLargestPower; ++n) {
    std::uint64_t carry = 0;
    for (std::uint64_t& w : five) {
      // w * 5 + carry = w * 4 + w + carry, in two words.
      const std::uint64_t four = w << 2;
      std::uint64_t low = four + w;
      std::uint64_t high = (w >> 62) + (low < four);
      low += carry;
      high += low < carry;
      w = low;
      carry = high;
    }
    if (carry != 0) five.push_back(carry);
    if (n > kLargestExactPower) powers[n] = RoundToExtended(five, n);
  }
  return powers;
}

const std::vector<long double>& PowersOfTen() {
  static const std::vector<long double> powers = BuildPowersOfTen();
  return powers;
}

const char* SkipZeros(const char* p, const char* end) {
  while (p < end && *p == '0') ++p;
  return p;
}

bool InRange(long double v) { return v <= std::numeric_limits<long double>::max(); }

// The sum v * 10 + digit over the digits, rounded at each step. While it
// has at most 19 digits it is an integer below 2^64, exact in extended
// precision, so an integer sum gives the same bits faster; after that it
// goes on in extended precision and stops at an infinity.
class DigitSum {
 public:
  void Add(const char* p, const char* end) {
    for (; p < end && exact_digits_ < 19; ++p, ++exact_digits_) {
      exact_ = exact_ * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p == end) return;
    if (!rounded_) {
      sum_ = static_cast<long double>(exact_);
      rounded_ = true;
    }
    for (; p < end && InRange(sum_); ++p) sum_ = sum_ * 10 + (*p - '0');
  }
  long double Value() const { return rounded_ ? sum_ : static_cast<long double>(exact_); }

 private:
  std::uint64_t exact_ = 0;
  int exact_digits_ = 0;
  bool rounded_ = false;
  long double sum_ = 0;
};

// The digit strings [integer, integer_end) and [fraction, fraction_end) read
// as one integer, times 10^exponent, times 10^-(fraction digit count). False
// when the value leaves the extended range.
bool DigitsValue(const char* integer, const char* integer_end, const char* fraction,
                 const char* fraction_end, int exponent, long double& value) {
  // Leading zeros leave the sum at 0: skipping them makes a long run of
  // zeros cost nothing.
  const char* first = SkipZeros(integer, integer_end);
  const char* fraction_first = fraction;
  if (first == integer_end) fraction_first = SkipZeros(fraction, fraction_end);
  DigitSum sum;
  sum.Add(first, integer_end);
  sum.Add(fraction_first, fraction_end);
  long double v = sum.Value();
  if (!InRange(v)) return false;
  // Zero digits are 0 whatever the exponent (and 0 * 10^5000 is no NaN).
  if (v == 0) {
    value = 0;
    return true;
  }
  const std::vector<long double>& powers = PowersOfTen();
  const std::int64_t scale = exponent - static_cast<std::int64_t>(fraction_end - fraction);
  if (scale >= 0) {
    // v >= 1, so beyond the largest power the product overflows anyway.
    if (scale > kLargestPower) return false;
    v *= powers[scale];
    if (!InRange(v)) return false;
  } else {
    // A long digit string can have more fraction digits than 10^n has room
    // in the extended range ("0," then 39 zeros, then 1 and 4900 zeros is
    // about 1e-40). Such a division is done in stages: by 10^4932 while
    // more than that is left, then by the rest; each stage rounds once. A
    // value that falls below the extended range becomes 0.
    std::int64_t n = -scale;
    while (n > kLargestPower && v != 0) {
      v /= powers[kLargestPower];
      n -= kLargestPower;
    }
    if (n <= kLargestPower) v /= powers[n];
  }
  value = v;
  return true;
}

// The decimal form of a positive finite magnitude rounded to 15 digits:
// d1..d15 in digits (trailing zeros kept) and E, for 0.d1...d15 * 10^E. The
// 15 digits come from the 18 most significant ones, correctly rounded (ties
// to even) from the exact binary value, rounded again by the 16th of them:
// a value already rounded up to ...500 at 18 digits rounds up once more.
void PreciseDigits(double magnitude, char (&digits)[18], int& exponent) {
  // "d.ddddddddddddddddde-x"; to_chars works on the bits with integer
  // arithmetic.
  char scientific[32];
  const char* const scientific_end =
      std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                    std::chars_format::scientific, 17)
          .ptr;
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, 17);
  exponent = 0;
  for (const char* p = scientific + 21; p < scientific_end; ++p) {
    exponent = exponent * 10 + (*p - '0');
  }
  if (scientific[20] == '-') exponent = -exponent;
  exponent += 1;

  if (digits[15] >= '5') {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits[0] = '1';
      ++exponent;
    } else {
      ++digits[i];
    }
  }
}

// The same digits, found faster for all but a few values. With N the 18
// digits, the result is N / 1000 rounded up when N mod 1000 >= 500, that is
// floor(y) rounded up when frac(y) >= 0.4995 for y = magnitude * 10^s in
// [1e14, 1e15). In extended precision y is off by at most 2^-63 relative,
// under 1.1e-4 absolute; only where frac(y) lies that close to 0.4995 can
// the decision differ, and those values, and y at the ends of its range,
// take the precise path. Near an integer, floor(y) may be off by one but the
// rounded result is not. Returns false where it cannot decide.
bool FastDigits(double magnitude, char (&digits)[18], int& exponent) {
  int binary_exponent;
  std::frexp(magnitude, &binary_exponent);
  // floor((e - 1) * log10(2)) is floor(log10(magnitude)) or one less.
  const int k = ((binary_exponent - 1) * 78913) >> 18;
  int s = 14 - k;
  const std::vector<long double>& powers = PowersOfTen();
  auto scaled = [&](int scale) {
    const long double x = magnitude;
    return scale >= 0 ? x * powers[scale] : x / powers[-scale];
  };
  long double y = scaled(s);
  if (y >= 1e15L) y = scaled(--s);
  if (y < 1e14L + 1 || y >= 1e15L - 1) return false;

  // y rounded to an integer r by adding 2^63, whose ulp is 1: r is then the
  // low bits of the significand. This avoids a conversion to integer, which
  // on the x87 needs two loads of the control word.
  const long double shifted = y + 0x1p63L;
  std::uint64_t significand;
  std::memcpy(&significand, &shifted, sizeof significand);
  std::uint64_t n = significand - (std::uint64_t{1} << 63);
  const long double offset = y - (shifted - 0x1p63L);  // in [-0.5, 0.5]
  // offset < 0: floor(y) is r - 1 and frac(y) is above 0.5, so the result is
  // r. offset >= 0: floor(y) is r, rounded up from 0.4995 on.
  if (offset >= 0) {
    if (std::fabs(offset - 0.4995L) < 0x1p-11L) return false;
    if (offset >= 0.4995L) ++n;
  }
  exponent = 15 - s;
  for (int i = 14; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (n != 0) {  // carried out: 10^15
    digits[0] = '1';
    for (int i = 1; i < 15; ++i) digits[i] = '0';
    ++exponent;
  }
  return true;
}

// The same digits from the exact value with integers, for normal values
// from about 1e-21 to 1e38 (roots and residuals mostly lie there): the 18
// digits N, correctly rounded, then N / 1000 rounded up when N mod 1000 >=
// 500, as PreciseDigits does. False outside that range.
bool ExactDigits(std::uint64_t magnitude_bits, char (&digits)[18], int& exponent) {
  const int biased = static_cast<int>(magnitude_bits >> 52);
  if (biased == 0) return false;  // subnormal
  const std::uint64_t m = (magnitude_bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const int e2 = biased - 1075;
  // floor((e2 + 52) * log10(2)): floor(log10(magnitude)), or one below it.
  int x = ((e2 + 52) * 78913) >> 18;
  decimal::u128 n = 0;
  if (!decimal::RoundScaled(m, e2, 17 - x, n)) return false;
  if (n >= decimal::kTen.power[18]) {
    ++x;
    if (!decimal::RoundScaled(m, e2, 17 - x, n) || n >= decimal::kTen.power[18]) return false;
  }
  if (n < decimal::kTen.power[17]) return false;
  const std::uint64_t eighteen = static_cast<std::uint64_t>(n);
  std::uint64_t fifteen = eighteen / 1000;
  exponent = x + 1;
  if (eighteen % 1000 >= 500) ++fifteen;
  if (fifteen == 1000000000000000u) {  // carried out: 10^15
    fifteen = 100000000000000u;
    ++exponent;
  }
  // 15 digits: 7, then 8.
  const std::uint32_t high = static_cast<std::uint32_t>(fifteen / 100000000u);  // below 10^7
  char eight[8];
  decimal::WriteEight(eight, high);
  std::memcpy(digits, eight + 1, 7);
  decimal::WriteEight(digits + 7, static_cast<std::uint32_t>(fifteen % 100000000u));
  return true;
}

}  // namespace

const std::string& DecimalSeparator() { return Separator(); }

void SetDecimalSeparator(const std::string& separator) {
  Separator() = IsOneCodePoint(separator) ? separator : ".";
}

std::string FormatReal(double value) {
  std::string text;
  AppendReal(text, value);
  return text;
}

void AppendReal(std::string& result, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const std::uint64_t magnitude_bits = bits & ~(std::uint64_t{1} << 63);
  constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;
  if (magnitude_bits == 0) {
    result += '0';
    return;
  }
  if (magnitude_bits == kInfinityBits) {
    result += negative ? "-INF" : "INF";
    return;
  }
  if (magnitude_bits > kInfinityBits) {
    result += "NAN";
    return;
  }
  double magnitude;
  std::memcpy(&magnitude, &magnitude_bits, sizeof magnitude);

  char digits[18];
  int exponent;
  if (!ExactDigits(magnitude_bits, digits, exponent) && !FastDigits(magnitude, digits, exponent)) {
    PreciseDigits(magnitude, digits, exponent);
  }
  int count = 15;
  while (count > 1 && digits[count - 1] == '0') --count;

  AppendNumberText(result, negative, digits, count, exponent);
}

void AppendNumberText(std::string& result, bool negative, const char* digits, int count,
                      std::int64_t exponent) {
  // The text is laid out in a buffer on the stack: at most kMaxTextDigits
  // digits, a sign, a separator of up to four bytes, at most 15 zeros and an
  // exponent of at most 20 characters.
  char text[kMaxTextDigits + 48];
  const std::string& separator = Separator();
  char* out = text;
  if (negative) *out++ = '-';
  if (exponent > 15 || exponent < -3) {
    *out++ = digits[0];
    if (count > 1) {
      Append(out, separator.data(), separator.size());
      Append(out, digits + 1, static_cast<std::size_t>(count - 1));
    }
    *out++ = 'E';
    std::int64_t shown = exponent - 1;
    if (shown < 0) {
      *out++ = '-';
      shown = -shown;
    }
    out = std::to_chars(out, out + 24, shown).ptr;
  } else if (exponent <= 0) {
    *out++ = '0';
    Append(out, separator.data(), separator.size());
    AppendZeros(out, static_cast<int>(-exponent));
    Append(out, digits, static_cast<std::size_t>(count));
  } else if (count <= exponent) {
    Append(out, digits, static_cast<std::size_t>(count));
    AppendZeros(out, static_cast<int>(exponent - count));
  } else {
    Append(out, digits, static_cast<std::size_t>(exponent));
    Append(out, separator.data(), separator.size());
    Append(out, digits + exponent, static_cast<std::size_t>(count - exponent));
  }
  result.append(text, out);
}

long double ParseReal(const std::string& text) {
  solvers::FloatHold hold;
  return ParseRealUnheld(text);
}

namespace {

// 10^n for n <= kLargestExactPower: exact, so the same bits as the table.
constexpr long double kExactPowers[kLargestExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

long double PowerOfTen(int n) {
  return n <= kLargestExactPower ? kExactPowers[n] : PowersOfTen()[n];
}

// True when the eight bytes at p are all digits; their value, the first
// the highest, in `value`. Each byte is checked and the digits are joined
// in pairs, fours and eights with three multiplications (little-endian).
bool EightDigits(const char* p, std::uint64_t& value) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  // A byte is a digit when its high half is 3 and adding 6 keeps it 3.
  if (((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) !=
      0x3333333333333333) {
    return false;
  }
  v -= 0x3030303030303030;
  v = v * 10 + (v >> 8);
  constexpr std::uint64_t kMask = 0x000000FF000000FF;
  constexpr std::uint64_t kTimes100 = 100 + (1000000ull << 32);
  constexpr std::uint64_t kTimes1 = 1 + (10000ull << 32);
  value = (((v & kMask) * kTimes100) + (((v >> 16) & kMask) * kTimes1)) >> 32;
  return true;
}

// digits * 10^n + the n digits from p on, as far as they go (modulo 2^64:
// a caller that counts more than 19 digits has no use for the sum).
inline __attribute__((always_inline)) const char* AddDigits(const char* p, const char* end,
                                                      std::uint64_t& digits) {
  std::uint64_t eight;
  while (end - p >= 8 && EightDigits(p, eight)) {
    digits = digits * 100000000 + eight;
    p += 8;
  }
  for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
    digits = digits * 10 + static_cast<unsigned>(*p - '0');
  }
  return p;
}

// The common short text in one pass: an optional sign, digits with at most
// 19 of them significant, a one-byte separator and digits, an optional
// exponent of one to three digits, nothing else. Its value is formed as
// DigitsValue forms it (the digits as one integer, exact below 2^64, then
// one multiplication or division by the same power of ten), so the bits
// are the same. False for anything else (blanks, long texts, a value out of
// range, no digits) and for a separator that could be read as a blank, a
// sign, a digit or an exponent: the full reader takes those.
bool ReadShort(const std::string& text, char separator, long double& value) {
  // Longer texts have more than 19 digits or more than a three-digit
  // exponent's room, or blanks: none of them is short.
  if (text.size() > 48) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  const char* const start = p;
  // Leading zeros add nothing to the integer and count for no digit.
  while (p < end && *p == '0') ++p;
  std::uint64_t digits = 0;
  const char* first = p;  // the first digit that counts
  p = AddDigits(p, end, digits);
  const bool integer_zero = p == first;
  const char* fraction = p;
  const bool separator_read = p < end && *p == separator;
  if (separator_read) {
    fraction = ++p;
    if (integer_zero) {
      while (p < end && *p == '0') ++p;
      first = p;
    }
    p = AddDigits(p, end, digits);
  }
  const int fraction_digits = static_cast<int>(p - fraction);
  // No digit at all ("", "-", "."): the full reader decides.
  if (p - start == separator_read) return false;
  // The digits that count, less the separator when it lies among them.
  const std::ptrdiff_t counted = (p - first) - (separator_read && !integer_zero);
  if (counted > 19) return false;
  int exponent = 0;
  if (p < end) {
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    const bool exponent_negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    const char* const first = p;
    for (; p < end && p - first < 3; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - '0';
      if (d >= 10) return false;
      exponent = exponent * 10 + static_cast<int>(d);
    }
    if (p == first || p != end) return false;
    if (exponent_negative) exponent = -exponent;
  }
  long double v = static_cast<long double>(digits);
  if (v != 0) {
    const int scale = exponent - fraction_digits;
    if (scale >= 0) {
      v *= PowerOfTen(scale);
      if (!InRange(v)) return false;
    } else {
      if (-scale > kLargestPower) return false;
      v /= PowerOfTen(-scale);
    }
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

long double ParseRealUnheld(const std::string& text) {
  const std::string& separator = Separator();
  long double value = 0;
  if (separator.size() == 1 && (separator[0] == '.' || separator[0] == ',') &&
      ReadShort(text, separator[0], value)) {
    return value;
  }
  return ParseRealInFull(text);
}

long double ParseRealInFull(const std::string& text) {
  NumberParts parts;
  if (!ScanNumber(text, Separator(), parts)) throw ConvertError(text);

  long double value = 0;
  const bool in_range = DigitsValue(parts.integer, parts.integer_end, parts.fraction,
                                    parts.fraction_end, parts.exponent, value);
  if (parts.negative) value = -value;
  if (!in_range) throw ConvertError(text);
  return value;
}

}  // namespace command
