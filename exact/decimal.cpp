// Decimal rounding of exact rationals and of balls, and the text of a
// decimal.

#include <algorithm>
#include <charconv>
#include <cmath>

#include <flint/fmpz.h>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// The digits of m > 0 for m * 10^(exponent - count + 1), with count the
// number of digits of m (exponent_of_last == false: exponent is that of
// the first digit).
void SetDigits(const fmpz_t m, std::int64_t exponent, bool negative, Decimal& out,
               bool exponent_of_last = false) {
  char* text = fmpz_get_str(nullptr, 10, m);
  out.digits = text;
  flint_free(text);
  if (exponent_of_last) exponent += static_cast<std::int64_t>(out.digits.size()) - 1;
  const std::size_t last = out.digits.find_last_not_of('0');
  out.digits.erase(last + 1);
  out.exponent = exponent;
  out.negative = negative;
}

void SetZero(Decimal& out) {
  out.negative = false;
  out.digits = "0";
  out.exponent = 0;
}

// 10^n as an integer, n >= 0.
void PowerOfTen(fmpz_t out, std::int64_t n) { fmpz_ui_pow_ui(out, 10, static_cast<ulong>(n)); }

// a / b > 0 rounded to nearest (ties to even) to `digits` significant
// digits. The decimal exponent
// starts from the digit counts (off by at most one or two) and is corrected
// from the size of the rounded significand.
void RoundQuotient(const fmpz_t a, const fmpz_t b, int digits, bool negative, Decimal& out) {
  std::int64_t e10 = static_cast<std::int64_t>(fmpz_sizeinbase(a, 10)) -
                     static_cast<std::int64_t>(fmpz_sizeinbase(b, 10));
  Fmpz n, d, m, r, low, high, t;
  PowerOfTen(low, digits - 1);
  PowerOfTen(high, digits);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::int64_t s = digits - 1 - e10;
    if (s >= 0) {
      PowerOfTen(t, s);
      fmpz_mul(n, a, t);
      fmpz_set(d, b);
    } else {
      PowerOfTen(t, -s);
      fmpz_set(n, a);
      fmpz_mul(d, b, t);
    }
    fmpz_fdiv_qr(m, r, n, d);
    fmpz_mul_2exp(r, r, 1);
    const int c = fmpz_cmp(r, d);
    if (c > 0 || (c == 0 && fmpz_is_odd(m))) fmpz_add_ui(m, m, 1);
    const int above = fmpz_cmp(m, high);
    if (above > 0) {
      ++e10;
      continue;
    }
    if (above == 0) {  // carried out to 10^digits
      fmpz_one(m);
      SetDigits(m, e10 + 1, negative, out);
      return;
    }
    const int below = fmpz_cmp(m, low);
    if (below < 0) {
      --e10;
      continue;
    }
    if (below == 0) {
      // 10^(digits-1) also comes from values just under 10^e10, whose own
      // rounding one place further may differ ("9.99...7").
      fmpz_mul(t, low, d);
      if (fmpz_cmp(n, t) < 0) {
        --e10;
        continue;
      }
    }
    SetDigits(m, e10, negative, out);
    return;
  }
  // Not reached for a positive quotient; the midpoint of no use is zero.
  SetZero(out);
}

void RoundArf(const arf_t x, int digits, Decimal& out) {
  if (arf_is_zero(x) || !arf_is_finite(x)) {
    SetZero(out);
    return;
  }
  Fmpz m, e, one, t;
  arf_get_fmpz_2exp(m, e, x);
  const bool negative = fmpz_sgn(m) < 0;
  fmpz_abs(m, m);
  fmpz_one(one);
  // Exponents of a ball here are far from the machine word's range.
  const slong shift = fmpz_get_si(e);
  if (shift >= 0) {
    fmpz_mul_2exp(m, m, static_cast<ulong>(shift));
    RoundQuotient(m, one, digits, negative, out);
  } else {
    fmpz_mul_2exp(t, one, static_cast<ulong>(-shift));
    RoundQuotient(m, t, digits, negative, out);
  }
}

}  // namespace

void RoundRational(const fmpq_t q, int digits, Decimal& out) {
  if (fmpq_is_zero(q)) {
    SetZero(out);
    return;
  }
  Fmpz a;
  fmpz_abs(a, fmpq_numref(q));
  RoundQuotient(a, fmpq_denref(q), digits, fmpz_sgn(fmpq_numref(q)) < 0, out);
}

namespace {

// 10^s as a ball of `prec` bits; the common exponents and precisions come
// from a per-thread table, each entry computed once.
class PowersOfTen {
 public:
  void Get(arb_t out, std::int64_t s, slong prec) {
    const std::int64_t magnitude = s < 0 ? -s : s;
    if (prec > kPrec || magnitude > kRange) {
      arb_ui_pow_ui(out, 10, static_cast<ulong>(magnitude), prec);
      if (s < 0) arb_inv(out, out, prec);
      return;
    }
    arb_struct* entry = table_[static_cast<std::size_t>(s + kRange)];
    if (arb_is_zero(entry)) {
      arb_ui_pow_ui(entry, 10, static_cast<ulong>(magnitude), kPrec);
      if (s < 0) arb_inv(entry, entry, kPrec);
    }
    arb_set(out, entry);
  }

 private:
  static constexpr slong kPrec = 320;
  static constexpr std::int64_t kRange = 400;
  Arb table_[2 * kRange + 1];
};

void PowerOfTen(arb_t out, std::int64_t s, slong prec) {
  thread_local PowersOfTen powers;
  powers.Get(out, s, prec);
}

// floor(log10 |x|) or one less, from the binary exponent.
std::int64_t DecimalExponent(const arf_t x) {
  const slong b = arf_abs_bound_lt_2exp_si(x);
  return static_cast<std::int64_t>(std::floor(static_cast<double>(b - 1) * 0.30102999566398120));
}

void SetSmallDigits(const fmpz_t m, std::int64_t exponent, bool negative, Decimal& out) {
  if (fmpz_abs_fits_ui(m)) {
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, fmpz_get_ui(m)).ptr;
    while (end > text + 1 && end[-1] == '0') --end;
    out.digits.assign(text, static_cast<std::size_t>(end - text));
    out.exponent = exponent;
    out.negative = negative;
  } else {
    SetDigits(m, exponent, negative, out);
  }
}

// 10^s in extended precision, for |s| <= kFastRange, each within half an
// ulp (from a 128-bit ball rounded twice: within 2^-63 relative).
constexpr int kFastRange = 340;

long double ArfToLongDouble(const arf_t x) {
  // The double nearest x and the double nearest the rest: their sum holds
  // 106 bits, rounded once more to the 64 of the extended type.
  const double high = arf_get_d(x, ARF_RND_NEAR);
  Arf rest;
  arf_set_d(rest, high);
  arf_sub(rest, x, rest, 128, ARF_RND_NEAR);
  const double low = arf_get_d(rest, ARF_RND_NEAR);
  return static_cast<long double>(high) + static_cast<long double>(low);
}

const long double* FastPowers() {
  static const auto* table = [] {
    auto* t = new long double[2 * kFastRange + 1];
    Arb p;
    for (int s = -kFastRange; s <= kFastRange; ++s) {
      arb_ui_pow_ui(p, 10, static_cast<ulong>(s < 0 ? -s : s), 192);
      if (s < 0) arb_inv(p, p, 192);
      t[s + kFastRange] = ArfToLongDouble(arb_midref(p));
    }
    return t;
  }();
  return table;
}

// The common case in extended arithmetic: y = |mid| 10^s is known within
// three parts in 2^64 (below 0.02 units of its last digit for up to 17
// digits, where y < 10^17), so
// when y lies farther than that and the scaled radius from every rounding
// boundary m +- 1/2, every point of the ball rounds to m. False when that
// is not shown (near a boundary, out of range); the exact test decides.
bool FastRoundBall(const arb_t x, int digits, Decimal& out) {
  if (digits > 17) return false;
  const arf_struct* mid = arb_midref(x);
  if (arf_cmpabs_2exp_si(mid, 1000) >= 0 || arf_cmpabs_2exp_si(mid, -1000) <= 0) return false;
  const long double m = std::fabs(ArfToLongDouble(mid));
  Arf r;
  arf_set_mag(r, arb_radref(x));
  const long double rad = arf_get_d(r, ARF_RND_UP);
  static const long double* powers = FastPowers();
  std::int64_t e10 = static_cast<std::int64_t>(std::floor(std::log10(static_cast<double>(m))));
  long double low = 1, high = 1;
  for (int i = 0; i + 1 < digits; ++i) low *= 10;  // exact up to 10^18
  high = low * 10;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::int64_t s = digits - 1 - e10;
    if (s < -kFastRange || s > kFastRange) return false;
    const long double p = powers[s + kFastRange];
    const long double y = m * p;
    if (y < low) {
      --e10;
      continue;
    }
    if (y >= high) {
      ++e10;
      continue;
    }
    // Below 3.01 * 2^-64 * 10^17 < 0.0164 from the three roundings of the
    // midpoint, the power and the product, plus the radius.
    const long double slack = 0.025L + 1.01L * rad * p;
    long double n = std::floor(y + 0.5L);
    if (!(y - (n - 0.5L) > slack && (n + 0.5L) - y > slack)) return false;
    if (n == high) {
      // Carried out to 10^digits: "1" in the next decade, where the
      // points of the ball lie within a tenth of the unit.
      out.digits = "1";
      out.exponent = e10 + 1;
      out.negative = arf_sgn(mid) < 0;
      return true;
    }
    // n = 10^(digits-1) also comes from points just under 10^e10 (in the
    // decade below), which round to the same decimal from 10^e10 minus a
    // twentieth of the unit on: y >= low here, so a radius under 0.02
    // units keeps every point above that.
    if (n == low && !(1.01L * rad * p < 0.02L)) return false;
    if (n < low || n > high - 1) return false;
    const auto value = static_cast<unsigned long long>(n);
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    while (end > text + 1 && end[-1] == '0') --end;
    out.digits.assign(text, static_cast<std::size_t>(end - text));
    out.exponent = e10;
    out.negative = arf_sgn(mid) < 0;
    return true;
  }
  return false;
}

}  // namespace

long double ToLongDouble(const arf_t x) { return ArfToLongDouble(x); }

bool RoundBall(const arb_t x, int digits, Decimal& out) {
  if (!arb_is_finite(x) || arb_is_exact(x) || arb_contains_zero(x)) {
    RoundArf(arb_midref(x), digits, out);
    return arb_is_finite(x) && arb_is_exact(x);
  }
  if (FastRoundBall(x, digits, out)) return true;
  // Every point of the ball must round alike: with y = |x| * 10^s,
  // floor(y + 1/2) must be one integer m of `digits` digits.
  const slong prec = std::max<slong>(arb_rel_accuracy_bits(x), 0) + 4 * digits + 32;
  std::int64_t e10 = DecimalExponent(arb_midref(x));
  Arb y, z, power;
  Fmpz m, low, high;
  PowerOfTen(low.v, digits - 1);
  PowerOfTen(high.v, digits);
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::int64_t s = digits - 1 - e10;
    arb_abs(y.v, x);
    PowerOfTen(power.v, s, prec);
    arb_mul(y.v, y.v, power.v, prec);
    arb_set_d(z.v, 0.5);
    arb_add(z.v, y.v, z.v, prec);
    arb_floor(z.v, z.v, prec);
    if (!arb_get_unique_fmpz(m.v, z.v)) break;
    const int above = fmpz_cmp(m.v, high.v);
    if (above > 0) {
      ++e10;
      continue;
    }
    if (above == 0) {  // carried out to 10^digits
      fmpz_one(m.v);
      SetSmallDigits(m.v, e10 + 1, arf_sgn(arb_midref(x)) < 0, out);
      return true;
    }
    const int below = fmpz_cmp(m.v, low.v);
    if (below < 0) {
      --e10;
      continue;
    }
    if (below == 0) {
      // 10^(digits-1) also comes from points just under 10^e10, which
      // round alike only from 10^e10 - 10^(e10-digits) / 2 on:
      // 20 y >= 2 * 10^digits - 1.
      Arb bound;
      Fmpz t;
      fmpz_mul_ui(t.v, high.v, 2);
      fmpz_sub_ui(t.v, t.v, 1);
      arb_set_fmpz(bound.v, t.v);
      arb_mul_ui(z.v, y.v, 20, prec);
      arb_sub(z.v, z.v, bound.v, prec);
      if (!arb_is_nonnegative(z.v)) {
        arb_set_fmpz(bound.v, low.v);
        if (arb_lt(y.v, bound.v)) {
          --e10;
          continue;
        }
        break;
      }
    }
    SetSmallDigits(m.v, e10, arf_sgn(arb_midref(x)) < 0, out);
    return true;
  }
  RoundArf(arb_midref(x), digits, out);
  return false;
}

void Enclose(const arb_t x, int digits, Decimal& mid, Decimal& rad, int rad_digits) {
  if (!arb_is_finite(x)) {
    SetZero(mid);
    rad = Decimal{false, "1", 1000000000};
    return;
  }
  // The midpoint to about `digits` digits, m * 10^(e10 - digits + 1), is
  // within one unit of its last digit of the ball's midpoint (half a unit
  // of rounding, and the product's own error); that unit goes into the
  // radius, rounded up.
  const slong prec = 4 * digits + 64;
  Arb y, power, r;
  Fmpz m;
  arb_get_rad_arb(r.v, x);
  if (arf_is_zero(arb_midref(x))) {
    SetZero(mid);
  } else {
    const std::int64_t e10 = DecimalExponent(arb_midref(x));
    const std::int64_t s = digits - 1 - e10;
    arb_get_mid_arb(y.v, x);
    PowerOfTen(power.v, s, prec);
    arb_mul(y.v, y.v, power.v, prec);
    arf_get_fmpz(m.v, arb_midref(y.v), ARF_RND_NEAR);
    const bool negative = fmpz_sgn(m.v) < 0;
    fmpz_abs(m.v, m.v);
    if (fmpz_is_zero(m.v)) {
      SetZero(mid);
    } else {
      SetDigits(m.v, e10 - digits + 1, negative, mid, true);
    }
    PowerOfTen(power.v, -s, prec);
    arb_add(r.v, r.v, power.v, prec);
  }
  if (arb_is_zero(r.v)) {
    SetZero(rad);
    return;
  }
  // `rad_digits` digits of an upper bound of the radius.
  const slong rad_prec = 4 * rad_digits + 64;
  Arf upper;
  arb_get_ubound_arf(upper, r.v, rad_prec);
  const std::int64_t e10 = DecimalExponent(upper);
  arb_set_arf(y.v, upper);
  PowerOfTen(power.v, rad_digits - 1 - e10, rad_prec);
  arb_mul(y.v, y.v, power.v, rad_prec);
  arb_get_ubound_arf(upper, y.v, rad_prec);
  arf_get_fmpz(m.v, upper, ARF_RND_CEIL);
  SetDigits(m.v, e10 - rad_digits + 1, false, rad, true);
}

}  // namespace detail

std::string ToText(const Decimal& d, const std::string& separator) {
  if (d.digits.empty() || d.digits == "0") return "0";
  std::string text;
  if (d.negative) text += '-';
  const std::string& digits = d.digits;
  const std::int64_t e = d.exponent;
  if (e < -4 || e >= 17) {
    text += digits[0];
    if (digits.size() > 1) {
      text += separator;
      text.append(digits, 1, std::string::npos);
    }
    text += e < 0 ? "e-" : "e+";
    const std::int64_t magnitude = e < 0 ? -e : e;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (e < 0) {
    text += '0';
    text += separator;
    text.append(static_cast<std::size_t>(-e - 1), '0');
    text += digits;
  } else {
    const std::size_t integer = static_cast<std::size_t>(e) + 1;
    if (digits.size() <= integer) {
      text += digits;
      text.append(integer - digits.size(), '0');
    } else {
      text.append(digits, 0, integer);
      text += separator;
      text.append(digits, integer, std::string::npos);
    }
  }
  return text;
}

}  // namespace exact
