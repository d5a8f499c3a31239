#include "decimal_words.h"

#include <cstdint>
#include <string>

namespace exact {
namespace forms {
namespace {

__extension__ typedef __int128 Int;
__extension__ typedef unsigned __int128 UInt;

// Past this scale DecimalRoots takes a rounding for no short decimal.
constexpr std::int64_t kMaxScale = 60;

// d exactly, as p/q in lowest terms. kNo where DecimalRoots takes d for
// no short decimal.
WordAnswer Parse(const Decimal& d, WordRational& out) {
  const std::size_t n = d.digits.size();
  const std::int64_t scale = d.exponent - static_cast<std::int64_t>(n) + 1;
  if (scale > kMaxScale || scale < -kMaxScale) return WordAnswer::kNo;
  if (n == 0 || n > 18) return WordAnswer::kUnknown;
  std::uint64_t m = 0;
  for (const char c : d.digits) {
    if (c < '0' || c > '9') return WordAnswer::kUnknown;
    m = 10 * m + static_cast<std::uint64_t>(c - '0');
  }
  std::uint64_t q = 1;
  if (m == 0) {
    out = WordRational{};
    return WordAnswer::kYes;
  }
  if (scale >= 0) {
    // An integer: m 10^scale within 63 bits.
    for (std::int64_t k = 0; k < scale; ++k) {
      if (m > static_cast<std::uint64_t>(INT64_MAX) / 10) return WordAnswer::kUnknown;
      m *= 10;
    }
  } else {
    // m / 10^k in lowest terms: the 2s and 5s m shares with 10^k out.
    const std::int64_t k = -scale;
    std::int64_t twos = __builtin_ctzll(m);
    if (twos > k) twos = k;
    m >>= twos;
    std::int64_t fives = 0;
    while (fives < k && m % 5 == 0) {
      m /= 5;
      ++fives;
    }
    for (std::int64_t j = 0; j < k - twos; ++j) {
      if (q > static_cast<std::uint64_t>(INT64_MAX) / 2) return WordAnswer::kUnknown;
      q *= 2;
    }
    for (std::int64_t j = 0; j < k - fives; ++j) {
      if (q > static_cast<std::uint64_t>(INT64_MAX) / 5) return WordAnswer::kUnknown;
      q *= 5;
    }
  }
  // 18 digits at most: m < 10^18 < 2^63.
  out.p = d.negative ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
  out.q = q;
  return WordAnswer::kYes;
}

// |x| mod d for a coefficient's two words; a one-word one (most) without
// the 128-bit division.
std::uint64_t Mod(ulong hi, ulong lo, std::uint64_t d) {
  if (hi == 0) return lo % d;
  return static_cast<std::uint64_t>(((static_cast<UInt>(hi) << 64) | lo) % d);
}

// Whether q^4 a(p/q) = 0: Horner's rule on v = q^(4-k) times the sum of
// a_j (p/q)^(j-k) over j >= k, exactly (at a root each v is a cofactor's
// coefficient, which stays small). kUnknown when a step overflows T.
template <class T>
WordAnswer Horner(const T (&a)[5], const WordRational& x) {
  const T p = static_cast<T>(x.p), q = static_cast<T>(x.q);
  T v = a[4], power = 1;
  for (int k = 3; k >= 0; --k) {
    T term = a[k];
    if (x.q != 1 && (__builtin_mul_overflow(power, q, &power) || __builtin_mul_overflow(term, power, &term))) {
      return WordAnswer::kUnknown;
    }
    if (__builtin_mul_overflow(v, p, &v) || __builtin_add_overflow(v, term, &v)) return WordAnswer::kUnknown;
  }
  return v == 0 ? WordAnswer::kYes : WordAnswer::kNo;
}

}  // namespace

WordAnswer RoundingsInWords(const Result& result, WordRoots& out) {
  const std::size_t n = result.roots.size();
  if (n == 0) return WordAnswer::kNo;
  if (n > 4) return WordAnswer::kUnknown;
  // The roots' texts first: most results have a root that is not real.
  for (const ExactRoot& root : result.roots) {
    const std::string& im = root.im17.digits;
    if (!root.certified || im.size() != 1 || im[0] != '0') return WordAnswer::kNo;
  }
  WordRoots roots;
  roots.count = n;
  for (std::size_t j = 0; j < n; ++j) {
    const WordAnswer read = Parse(result.roots[j].re17, roots.x[j]);
    if (read != WordAnswer::kYes) return read;
    // Both in lowest terms: equal values have equal words.
    for (std::size_t k = 0; k < j; ++k) {
      if (roots.x[k].p == roots.x[j].p && roots.x[k].q == roots.x[j].q) return WordAnswer::kNo;
    }
  }
  out = roots;
  return WordAnswer::kYes;
}

bool PolyWords(const fmpz_poly_t f, WordPoly& out) {
  if (fmpz_poly_degree(f) < 0 || fmpz_poly_degree(f) > 4) return false;
  for (slong k = 0; k < 5; ++k) {
    out.hi[k] = out.lo[k] = 0;
    out.negative[k] = false;
    if (k > fmpz_poly_degree(f)) continue;
    const fmpz* c = f->coeffs + k;
    if (fmpz_bits(c) > 127) return false;
    out.negative[k] = fmpz_sgn(c) < 0;
    if (!COEFF_IS_MPZ(*c)) {
      out.lo[k] = *c < 0 ? 0 - static_cast<ulong>(*c) : static_cast<ulong>(*c);
    } else {
      const __mpz_struct* z = COEFF_TO_PTR(*c);
      out.lo[k] = z->_mp_d[0];
      if (z->_mp_size == 2 || z->_mp_size == -2) out.hi[k] = z->_mp_d[1];
    }
  }
  return true;
}

WordAnswer RootsInWords(const WordPoly& f, const WordRoots& roots) {
  // The coefficients as signed 128-bit integers (one of 2^127 or more does
  // not fit), and as signed words where they fit, as most do.
  Int wide[5];
  std::int64_t narrow[5];
  bool words = true;
  int low = -1;
  for (int k = 0; k < 5; ++k) {
    if (f.hi[k] >> 63 != 0) return WordAnswer::kUnknown;
    const Int magnitude = static_cast<Int>((static_cast<UInt>(f.hi[k]) << 64) | f.lo[k]);
    wide[k] = f.negative[k] ? -magnitude : magnitude;
    words = words && f.hi[k] == 0 && f.lo[k] >> 63 == 0;
    narrow[k] = static_cast<std::int64_t>(wide[k]);
    if (low < 0 && wide[k] != 0) low = k;
  }
  if (low < 0) return WordAnswer::kUnknown;  // the zero polynomial
  WordAnswer answer = WordAnswer::kYes;
  for (std::size_t j = 0; j < roots.count; ++j) {
    const WordRational& x = roots.x[j];
    if (x.p == 0) {
      if (low != 0) continue;  // f(0) = 0
      return WordAnswer::kNo;
    }
    // p divides f's lowest coefficient but 0 (f is x^low times a
    // polynomial with p/q for a root), q its leading one.
    const std::uint64_t p_abs = x.p < 0 ? 0 - static_cast<std::uint64_t>(x.p) : static_cast<std::uint64_t>(x.p);
    if (Mod(f.hi[low], f.lo[low], p_abs) != 0) return WordAnswer::kNo;
    if (x.q != 1 && Mod(f.hi[4], f.lo[4], x.q) != 0) return WordAnswer::kNo;
    WordAnswer root = words ? Horner(narrow, x) : WordAnswer::kUnknown;
    if (root == WordAnswer::kUnknown) root = Horner(wide, x);
    if (root == WordAnswer::kNo) return WordAnswer::kNo;
    if (root == WordAnswer::kUnknown) answer = WordAnswer::kUnknown;
  }
  return answer;
}

}  // namespace forms
}  // namespace exact
