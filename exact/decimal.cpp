// Decimal rounding of exact rationals and of balls, and the text of a
// decimal.

#include <flint/fmpz.h>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

class Fmpz {
 public:
  Fmpz() { fmpz_init(v); }
  ~Fmpz() { fmpz_clear(v); }
  Fmpz(const Fmpz&) = delete;
  Fmpz& operator=(const Fmpz&) = delete;
  operator fmpz*() { return v; }
  fmpz_t v;
};

class Arb {
 public:
  Arb() { arb_init(v); }
  ~Arb() { arb_clear(v); }
  Arb(const Arb&) = delete;
  Arb& operator=(const Arb&) = delete;
  arb_t v;
};

enum class Mode { kNearestEven, kUp };

void SetDigits(const fmpz_t m, std::int64_t exponent, bool negative, Decimal& out) {
  char* text = fmpz_get_str(nullptr, 10, m);
  out.digits = text;
  flint_free(text);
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

// a / b > 0 rounded to `digits` significant digits. The decimal exponent
// starts from the digit counts (off by at most one or two) and is corrected
// from the size of the rounded significand.
void RoundQuotient(const fmpz_t a, const fmpz_t b, int digits, Mode mode, bool negative,
                   Decimal& out) {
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
    if (mode == Mode::kUp) {
      if (!fmpz_is_zero(r)) fmpz_add_ui(m, m, 1);
    } else {
      fmpz_mul_2exp(r, r, 1);
      const int c = fmpz_cmp(r, d);
      if (c > 0 || (c == 0 && fmpz_is_odd(m))) fmpz_add_ui(m, m, 1);
    }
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
    if (below == 0 && mode == Mode::kNearestEven) {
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

void RoundArf(const arf_t x, int digits, Mode mode, Decimal& out) {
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
    RoundQuotient(m, one, digits, mode, negative, out);
  } else {
    fmpz_mul_2exp(t, one, static_cast<ulong>(-shift));
    RoundQuotient(m, t, digits, mode, negative, out);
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
  RoundQuotient(a, fmpq_denref(q), digits, Mode::kNearestEven, fmpz_sgn(fmpq_numref(q)) < 0,
                out);
}

void RoundMid(const arb_t x, int digits, Decimal& out) {
  RoundArf(arb_midref(x), digits, Mode::kNearestEven, out);
}

void RoundUp(const arb_t x, int digits, Decimal& out) {
  arf_t upper;
  arf_init(upper);
  arb_get_abs_ubound_arf(upper, x, ARF_PREC_EXACT);
  RoundArf(upper, digits, Mode::kUp, out);
  arf_clear(upper);
}

bool RoundBall(const arb_t x, int digits, Decimal& out) {
  RoundArf(arb_midref(x), digits, Mode::kNearestEven, out);
  if (!arb_is_finite(x)) return false;
  if (arb_is_exact(x)) return true;
  if (arb_contains_zero(x)) return false;
  // Every point of the ball must round to the midpoint's digits: with
  // y = |x| * 10^s, floor(y + 1/2) must be one integer m, and m must have
  // the midpoint's digit count.
  const std::int64_t s = digits - 1 - out.exponent;
  const slong prec = arb_rel_accuracy_bits(x) + 3 * digits + 64;
  if (prec > (slong{1} << 24)) return false;
  Arb y, scale, z;
  arb_abs(y.v, x);
  arb_ui_pow_ui(scale.v, 10, static_cast<ulong>(s >= 0 ? s : -s), prec);
  if (s >= 0) {
    arb_mul(y.v, y.v, scale.v, prec);
  } else {
    arb_div(y.v, y.v, scale.v, prec);
  }
  arb_set_d(z.v, 0.5);
  arb_add(z.v, y.v, z.v, prec);
  arb_floor(z.v, z.v, prec);
  Fmpz m, low, high;
  if (!arb_get_unique_fmpz(m.v, z.v)) return false;
  PowerOfTen(low.v, digits - 1);
  PowerOfTen(high.v, digits);
  if (fmpz_cmp(m.v, low.v) < 0 || fmpz_cmp(m.v, high.v) >= 0) return false;
  if (fmpz_equal(m.v, low.v)) {
    // Points just under 10^e10 round to the same digits only from
    // 10^e10 - 10^(e10-digits) / 2 on: 20 y >= 2 * 10^digits - 1.
    Arb bound;
    fmpz_mul_ui(high.v, high.v, 2);
    fmpz_sub_ui(high.v, high.v, 1);
    arb_set_fmpz(bound.v, high.v);
    arb_mul_ui(z.v, y.v, 20, prec);
    arb_sub(z.v, z.v, bound.v, prec);
    if (!arb_is_nonnegative(z.v)) return false;
  }
  Decimal checked;
  SetDigits(m.v, out.exponent, arf_sgn(arb_midref(x)) < 0, checked);
  return checked.digits == out.digits;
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
