// The 17-digit rounding of an interval mid +- rad, mid a double-double, in
// double-double arithmetic. It decides the common case at the cost of a
// few products and leaves every other one (near a rounding boundary, far
// out of range) to the exact rounding of balls (decimal.cpp).

#include <charconv>
#include <cmath>
#include <cstdint>

#include "fast_path.h"
#include "internal.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// 10^s for |s| <= kPowerRange as double-doubles within a relative 2^-104:
// the nearest double to a 256-bit ball of 10^s and the nearest double to
// the rest.
constexpr int kPowerRange = 160;

const DD* Powers() {
  static const DD* const table = [] {
    static DD t[2 * kPowerRange + 1];
    Arb p;
    Arf rest, high;
    for (int s = -kPowerRange; s <= kPowerRange; ++s) {
      arb_ui_pow_ui(p, 10, static_cast<ulong>(s < 0 ? -s : s), 256);
      if (s < 0) arb_inv(p, p, 256);
      const double hi = arf_get_d(arb_midref(p.v), ARF_RND_NEAR);
      arf_set_d(high, hi);
      arf_sub(rest, arb_midref(p.v), high, ARF_PREC_EXACT, ARF_RND_DOWN);
      t[s + kPowerRange] = {hi, arf_get_d(rest, ARF_RND_NEAR)};
    }
    return t;
  }();
  return table;
}

}  // namespace

bool RoundInterval17(DD mid, double rad, Decimal& out) {
  if (!(std::fabs(mid.hi) > 0) || !std::isfinite(mid.hi) || !(rad >= 0)) return false;
  const bool negative = mid.hi < 0;
  const DD m = negative ? Neg(mid) : mid;
  static const DD* const powers = Powers();
  constexpr double kLow = 1e16, kHigh = 1e17;  // 17 digits
  auto e10 = static_cast<std::int64_t>(std::floor(std::log10(m.hi)));
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::int64_t s = 16 - e10;
    if (s < -kPowerRange || s > kPowerRange) return false;
    const DD p = powers[s + kPowerRange];
    // y = |mid| 10^s within 2^-101 y (the power's 2^-104 and the product's
    // 7 u^2), below 10^17 so within 1e-12 units of the last digit.
    const DD y = Mul(m, p);
    if (y.hi < kLow) {
      --e10;
      continue;
    }
    if (y.hi >= kHigh) {
      ++e10;
      continue;
    }
    // The nearest integer f to y and t = y - f. Above 2^53 the doubles
    // skip integers, so f is kept in an integer: hi - nearbyint(hi) is
    // exact, the sum with lo errs by at most 2^-53 |t|, and the last step
    // (|t| below 9, lo being at most half an ulp of hi < 10^17) is exact
    // again.
    const double h = std::nearbyint(y.hi);
    double t = (y.hi - h) + y.lo;
    const double g = std::nearbyint(t);
    t -= g;
    const auto f = static_cast<std::uint64_t>(static_cast<std::int64_t>(h) + static_cast<std::int64_t>(g));
    // The radius in units of the last digit, and what the rounding of y
    // and t may hide.
    const double r = rad * p.hi * (1 + 0x1p-45);
    const double slack = 1e-12 + r;
    if (!(std::fabs(t) + slack < 0.5)) return false;
    constexpr std::uint64_t kLowInt = 10000000000000000ull, kHighInt = 100000000000000000ull;
    if (f == kHighInt) {
      // Every point rounds up to 10^(e10+1), also those past it (within
      // half a unit, far inside the next decade's first unit).
      out.negative = negative;
      out.digits = "1";
      out.exponent = e10 + 1;
      return true;
    }
    // Points just below 10^e10 belong to the decade below, where the unit
    // is ten times finer: they round to 10^e10 from a twentieth of ours
    // under it on.
    if (f == kLowInt && !(t - slack > -0.05)) return false;
    if (f < kLowInt || f > kHighInt) return false;
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, f).ptr;
    while (end > text + 1 && end[-1] == '0') --end;
    out.negative = negative;
    out.digits.assign(text, static_cast<std::size_t>(end - text));
    out.exponent = e10;
    return true;
  }
  return false;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
