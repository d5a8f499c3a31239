#include "decimal_roots.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace exact {
namespace forms {
namespace {

// The decimals' scales looked at: past them a rounding is no short
// decimal, and the powers of ten would cost more than the solve.
constexpr std::int64_t kMaxScale = 60;

// d exactly: its digits times 10^(exponent - digits + 1).
bool ValueOf(const Decimal& d, Q& out) {
  const std::int64_t scale = d.exponent - static_cast<std::int64_t>(d.digits.size()) + 1;
  if (scale > kMaxScale || scale < -kMaxScale) return false;
  // Seventeen digits at most: a word.
  std::uint64_t digits = 0;
  const char* end = d.digits.data() + d.digits.size();
  const std::from_chars_result read = std::from_chars(d.digits.data(), end, digits);
  if (read.ec != std::errc() || read.ptr != end) return false;
  Z n, ten;
  fmpz_set_ui(n.v, digits);
  if (d.negative) fmpz_neg(n.v, n.v);
  fmpz_ui_pow_ui(ten.v, 10, static_cast<ulong>(scale < 0 ? -scale : scale));
  if (scale >= 0) {
    fmpz_mul(n.v, n.v, ten.v);
    fmpq_set_fmpz_frac(out.v, n.v, Z(1).v);
  } else {
    fmpq_set_fmpz_frac(out.v, n.v, ten.v);
  }
  return true;
}

// f(x) = 0, exactly; an integer x (most) by Horner's rule in integers.
bool IsRoot(const fmpz_poly_t f, const Q& x) {
  if (fmpz_is_one(fmpq_denref(x.v))) {
    Z value;
    fmpz_poly_evaluate_fmpz(value.v, f, fmpq_numref(x.v));
    return fmpz_is_zero(value.v);
  }
  Q value;
  fmpz_poly_evaluate_fmpq(value.v, f, x.v);
  return value.IsZero();
}

}  // namespace

bool DecimalRoots(const Result& result, const fmpz_poly_t equation, std::vector<Q>& out) {
  if (result.status != Status::kCertified || result.roots.empty() || fmpz_poly_degree(equation) < 1) return false;
  std::vector<Q> roots(result.roots.size());
  for (std::size_t j = 0; j < roots.size(); ++j) {
    const ExactRoot& root = result.roots[j];
    if (!root.certified || root.im17.digits != "0" || !ValueOf(root.re17, roots[j])) return false;
    if (!IsRoot(equation, roots[j])) return false;
    for (std::size_t k = 0; k < j; ++k) {
      if (fmpq_equal(roots[k].v, roots[j].v)) return false;
    }
  }
  out = std::move(roots);
  return true;
}

}  // namespace forms
}  // namespace exact
