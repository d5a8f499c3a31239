// The coefficient texts read into exact integers with machine arithmetic:
// up to 19 significant digits fit one 64-bit word, and a power of ten up
// to 10^38 times that one 128-bit product.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fast_path.h"
#include "number_syntax.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

__extension__ typedef unsigned __int128 U128;

struct Digits {
  bool negative = false;
  std::uint64_t m = 0;  // 0 for zero
  std::int64_t scale = 0;
};

bool ReadDigits(const std::string& text, const std::string& separator, Digits& out) {
  NumberParts parts;
  if (!ScanNumber(text, separator, parts)) return false;
  out.negative = parts.negative;
  // The digits of both runs in turn: leading zeros skipped, zeros held
  // back until a digit follows them, so that trailing zeros go into the
  // scale and never count against the 19 digits.
  int count = 0, zeros = 0;
  std::uint64_t m = 0;
  const std::int64_t scale = parts.exponent - (parts.fraction_end - parts.fraction);
  const char* const runs[2][2] = {{parts.integer, parts.integer_end},
                                  {parts.fraction, parts.fraction_end}};
  for (const auto& run : runs) {
    for (const char* p = run[0]; p < run[1]; ++p) {
      if (*p == '0') {
        if (count > 0) ++zeros;
        continue;
      }
      count += zeros + 1;
      if (count > 19) return false;
      for (; zeros > 0; --zeros) m *= 10;
      m = m * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  out.m = m;
  out.scale = m == 0 ? 0 : scale + zeros;
  return true;
}

}  // namespace

bool ReadCoefficients(const std::array<std::string, 5>& texts, const std::string& separator_text,
                      Coefficients& out) {
  static const std::string kPoint = ".";
  const std::string& separator = IsOneCodePoint(separator_text) ? separator_text : kPoint;
  Digits d[5];
  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  for (int i = 0; i < 5; ++i) {
    if (!ReadDigits(texts[i], separator, d[i])) return false;
    if (d[i].m != 0) low = std::min(low, d[i].scale);
  }
  int degree = -1;
  for (int i = 0; i < 5 && degree < 0; ++i) {
    if (d[i].m != 0) degree = 4 - i;
  }
  if (degree < 2 || d[4].m == 0) return false;
  out.degree = degree;
  constexpr U128 kLimit = static_cast<U128>(1) << 106;
  for (int i = 0; i <= 4; ++i) {
    DD& a = out.a[4 - i];
    a = DD();
    if (d[i].m == 0) continue;
    const std::int64_t k = d[i].scale - low;
    U128 v = d[i].m;
    for (std::int64_t j = 0; j < k; ++j) {
      if (v >= kLimit) return false;
      v *= 10;
    }
    if (v >= kLimit) return false;
    // v = hi + lo exactly: hi is v rounded to 53 bits and v - hi, at most
    // half an ulp of hi below 2^106, a multiple of 1 below 2^53.
    const double hi = static_cast<double>(v);  // correctly rounded
    const U128 hi_int = static_cast<U128>(hi);
    const double lo = hi_int > v ? -static_cast<double>(hi_int - v) : static_cast<double>(v - hi_int);
    a = {hi, lo};
    if (d[i].negative) a = Neg(a);
  }
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
