// The texts as one integer polynomial: each coefficient's digits times
// the power of ten above the lowest, the content divided out.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include <flint/nmod_vec.h>

#include "fast_exact.h"

namespace exact {
namespace detail {
namespace fast {

bool ReadDecimals(const std::array<std::string, 5>& texts, const std::string& separator,
                  std::array<DecimalNumber, 5>& numbers) {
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
  return degree >= 1 && high - low <= kMaxDigits;
}

namespace {

std::int64_t LowestScale(const std::array<DecimalNumber, 5>& numbers) {
  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  for (const DecimalNumber& n : numbers) {
    if (!n.digits.empty()) low = std::min(low, n.scale);
  }
  return low;
}

// a b modulo kSmallPrimorial, a and b reduced.
ulong MulMod(ulong a, ulong b) {
  static const nmod_t primorial = [] {
    nmod_t m;
    nmod_init(&m, kSmallPrimorial);
    return m;
  }();
  return nmod_mul(a, b, primorial);
}

// x < 2 kSmallPrimorial reduced.
ulong Reduce(ulong x) { return x >= kSmallPrimorial ? x - kSmallPrimorial : x; }

// The eight digits at p as a number, p[0] the highest: the bytes of a
// little-endian word less '0' each, then pairs, fours and the eight
// combined by three products, where a loop over the digits waits on a
// product and a sum for each.
std::uint64_t EightDigits(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  v -= 0x3030303030303030ull;
  v = v * 10 + (v >> 8);  // each even byte: two digits, below 100
  v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
       ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
      32;
  return v;
}

// The digits (no sign, no leading zero) as an integer: those above a
// multiple of sixteen first, then sixteen at a time by word products, in
// place of the general reading of a text in any base.
void SetDigits(fmpz_t c, const std::string& digits) {
  const std::size_t size = digits.size();
  std::size_t at = size % 16;
  ulong head = 0;
  for (std::size_t k = 0; k < at; ++k) head = head * 10 + static_cast<ulong>(digits[k] - '0');
  fmpz_set_ui(c, head);
  for (; at < size; at += 16) {
    const ulong chunk = EightDigits(digits.data() + at) * 100000000ull + EightDigits(digits.data() + at + 8);
    fmpz_mul_ui(c, c, 10000000000000000ull);
    fmpz_add_ui(c, c, chunk);
  }
}

}  // namespace

void BuildPolynomial(const std::array<DecimalNumber, 5>& numbers, fmpz_poly_t f) {
  const std::int64_t low = LowestScale(numbers);
  fmpz_poly_zero(f);
  Fmpz c, p;
  for (int i = 0; i < 5; ++i) {
    const DecimalNumber& n = numbers[static_cast<std::size_t>(i)];
    if (n.digits.empty()) continue;
    SetDigits(c, n.digits);
    fmpz_ui_pow_ui(p, 10, static_cast<ulong>(n.scale - low));
    fmpz_mul(c, c, p);
    if (n.negative) fmpz_neg(c, c);
    fmpz_poly_set_coeff_fmpz(f, 4 - i, c);
  }
  fmpz_poly_primitive_part(f, f);
}

bool ReadPolynomial(const std::array<std::string, 5>& texts, const std::string& separator, fmpz_poly_t f) {
  std::array<DecimalNumber, 5> numbers;
  if (!ReadDecimals(texts, separator, numbers)) return false;
  BuildPolynomial(numbers, f);
  return true;
}

void DecimalResidues(const std::array<DecimalNumber, 5>& numbers, ulong r[5]) {
  const std::int64_t low = LowestScale(numbers);
  for (int i = 0; i < 5; ++i) {
    const DecimalNumber& n = numbers[static_cast<std::size_t>(4 - i)];
    r[i] = 0;
    if (n.digits.empty()) continue;
    // The digits sixteen at a time (10^16 < kSmallPrimorial), then the
    // rest up to eighteen at a time (10^18 < 2 kSmallPrimorial), then the
    // power of ten by squaring.
    ulong v = 0;
    std::size_t at = 0;
    const char* digits = n.digits.data();
    for (; at + 16 <= n.digits.size(); at += 16) {
      const ulong chunk = EightDigits(digits + at) * 100000000ull + EightDigits(digits + at + 8);
      v = Reduce(MulMod(v, 10000000000000000ull) + chunk);
    }
    for (; at < n.digits.size(); at += 18) {
      const std::size_t end = std::min(n.digits.size(), at + 18);
      ulong chunk = 0, scale = 1;
      for (std::size_t k = at; k < end; ++k) {
        chunk = chunk * 10 + static_cast<ulong>(n.digits[k] - '0');
        scale *= 10;
      }
      v = Reduce(MulMod(v, Reduce(scale)) + Reduce(chunk));
    }
    ulong power = 1, base = 10;
    for (auto e = static_cast<std::uint64_t>(n.scale - low); e > 0; e >>= 1) {
      if (e & 1) power = MulMod(power, base);
      base = MulMod(base, base);
    }
    v = MulMod(v, power);
    r[i] = n.negative && v != 0 ? kSmallPrimorial - v : v;
  }
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
