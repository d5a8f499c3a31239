// The texts as one integer polynomial: each coefficient's digits times
// the power of ten above the lowest, the content divided out.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "fast_exact.h"

namespace exact {
namespace detail {
namespace fast {

bool ReadPolynomial(const std::array<std::string, 5>& texts, const std::string& separator, fmpz_poly_t f) {
  std::array<DecimalNumber, 5> numbers;
  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  int degree = -1;
  for (int i = 0; i < 5; ++i) {
    const DecimalNumber& n = numbers[static_cast<std::size_t>(i)];
    if (!ReadDecimal(texts[static_cast<std::size_t>(i)], separator, numbers[static_cast<std::size_t>(i)])) {
      return false;
    }
    if (n.digits.empty()) continue;
    if (degree < 0) degree = 4 - i;
    low = std::min(low, n.scale);
    high = std::max(high, n.scale + static_cast<std::int64_t>(n.digits.size()));
  }
  // The Arb path gives too large an equation up at once, as too large.
  if (degree < 1 || high - low > kMaxDigits) return false;
  fmpz_poly_zero(f);
  Fmpz c, p;
  for (int i = 0; i < 5; ++i) {
    const DecimalNumber& n = numbers[static_cast<std::size_t>(i)];
    if (n.digits.empty()) continue;
    fmpz_set_str(c, n.digits.c_str(), 10);
    fmpz_ui_pow_ui(p, 10, static_cast<ulong>(n.scale - low));
    fmpz_mul(c, c, p);
    if (n.negative) fmpz_neg(c, c);
    fmpz_poly_set_coeff_fmpz(f, 4 - i, c);
  }
  fmpz_poly_primitive_part(f, f);
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
