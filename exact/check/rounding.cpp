#include "rounding.h"

#include <cstdint>

namespace exact_check {
namespace {

// 10^e as a rational.
void PowerOfTen(std::int64_t e, fmpq_t out) {
  Fmpz p;
  fmpz_ui_pow_ui(p.v, 10, static_cast<ulong>(e < 0 ? -e : e));
  fmpq_one(out);
  if (e >= 0) {
    fmpz_set(fmpq_numref(out), p.v);
  } else {
    fmpz_set(fmpq_denref(out), p.v);
  }
}

}  // namespace

std::string CheckRounding(const exact::Decimal& d, int digits, const Interval& part) {
  const std::string& s = d.digits;
  if (s.empty() || s.size() > static_cast<std::size_t>(digits) ||
      s.find_first_not_of("0123456789") != std::string::npos) {
    return "malformed digits \"" + s + "\"";
  }
  if (s == "0") {
    if (d.negative || d.exponent != 0) return "a zero written with a sign or exponent";
    if (!fmpq_is_zero(part.lo.v) || !fmpq_is_zero(part.hi.v)) {
      return "0 printed for an enclosure that is not exactly {0}";
    }
    return "";
  }
  if (s.front() == '0' || s.back() == '0') return "digits \"" + s + "\" not in shortest form";
  // The exponents the program can meet are far below this; a wild one is
  // refused before 10^e is formed.
  if (d.exponent > 1000000 || d.exponent < -1000000) return "exponent out of range";

  // |d| = n * 10^(exponent - digits + 1) with n of exactly `digits` digits;
  // u is one unit in the last place.
  std::string padded = s;
  padded.append(static_cast<std::size_t>(digits) - s.size(), '0');
  Fmpz n;
  fmpz_set_str(n.v, padded.c_str(), 10);
  Fmpq u, value, half, low, high;
  PowerOfTen(d.exponent - digits + 1, u.v);
  fmpq_mul_fmpz(value.v, u.v, n.v);
  fmpq_div_2exp(half.v, u.v, 1);
  fmpq_add(high.v, value.v, half.v);
  // Below a power of ten the digits step ten times finer.
  const bool power_of_ten = s == "1";
  if (power_of_ten) {
    Fmpz ten;
    fmpz_set_ui(ten.v, 10);
    fmpq_div_fmpz(half.v, half.v, ten.v);
  }
  fmpq_sub(low.v, value.v, half.v);
  // The bounds themselves are ties, and round to d when its last digit is
  // even (the neighbours' are then odd).
  const bool ties_here = fmpz_is_even(n.v);

  // The interval of |x| for the sign printed.
  Fmpq lo, hi;
  if (d.negative) {
    fmpq_neg(lo.v, part.hi.v);
    fmpq_neg(hi.v, part.lo.v);
  } else {
    fmpq_set(lo.v, part.lo.v);
    fmpq_set(hi.v, part.hi.v);
  }
  const int below = fmpq_cmp(lo.v, low.v);
  const int above = fmpq_cmp(hi.v, high.v);
  if (below < 0 || (below == 0 && !ties_here)) return "the enclosure reaches below the rounding";
  if (above > 0 || (above == 0 && !ties_here)) return "the enclosure reaches above the rounding";
  return "";
}

}  // namespace exact_check
