// The coefficient texts read with machine arithmetic: up to 19 significant
// digits fit one 64-bit word, exactly a double-double, and the powers of
// ten between the coefficients, up to 10^44, are exact double-doubles too;
// their product is rounded once (twice for the powers above, themselves
// rounded once).

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fast_path.h"
#include "number_syntax.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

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
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  for (int i = 0; i < 5; ++i) {
    if (!ReadDigits(texts[i], separator, d[i])) return false;
    if (d[i].m == 0) continue;
    int count = 1;
    for (std::uint64_t m = d[i].m; m >= 10; m /= 10) ++count;
    low = std::min(low, d[i].scale);
    high = std::max(high, d[i].scale + count);
  }
  int degree = -1;
  for (int i = 0; i < 5 && degree < 0; ++i) {
    if (d[i].m != 0) degree = 4 - i;
  }
  // Roots at zero come off exactly: x^zeros times the rest.
  int zeros = 0;
  while (zeros < degree && d[4 - zeros].m == 0) ++zeros;
  if (degree - zeros < 2 || high - low > kMaxSpread) return false;
  out.typed_degree = degree;
  out.zeros = zeros;
  out.degree = degree - zeros;
  // 10^k for k <= 44 is exactly 10^a 10^b with both powers exact doubles
  // (5^22 < 2^53), so only the last product rounds. Above, 10^44 10^(k-44)
  // is one product of a double-double and a double, within 7 u^2; the
  // coefficient's product adds 7 u^2 more, well inside kCoefficientError.
  static_assert(kMaxSpread <= 66, "10^(k-44) must be an exact double");
  static const DD* const powers = [] {
    static DD table[kMaxSpread + 1];
    double p = 1;
    for (int k = 0; k <= kMaxSpread; ++k) {
      table[k] = k <= 22   ? FromDouble(p)
                 : k <= 44 ? TwoProd(1e22, table[k - 22].hi)
                           : Mul(table[44], FromDouble(table[k - 44].hi));
      p *= 10;
    }
    return table;
  }();
  for (int i = 0; i < 5; ++i) {
    out.exact[4 - i] = {d[i].negative, d[i].m, d[i].m == 0 ? 0 : static_cast<int>(d[i].scale - low)};
  }
  for (DD& a : out.a) a = DD();
  for (int i = 0; i <= 4 - zeros; ++i) {
    DD& a = out.a[4 - i - zeros];
    if (d[i].m == 0) continue;
    // m < 2^64 is hi + lo exactly: lo = m - hi is below 2^11.
    const double hi = static_cast<double>(d[i].m);
    const auto hi_int = static_cast<std::uint64_t>(hi);
    const DD m = {hi, hi_int > d[i].m ? -static_cast<double>(hi_int - d[i].m)
                                      : static_cast<double>(d[i].m - hi_int)};
    a = Mul(FastTwoSum(m.hi, m.lo), powers[d[i].scale - low]);
    if (d[i].negative) a = Neg(a);
  }
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
