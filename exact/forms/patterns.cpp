#include "patterns.h"

namespace exact {
namespace forms {
namespace {

// What one prime showed.
constexpr int kNoRoot = 1;          // no root modulo p
constexpr int kLinearByCubic = 2;   // one simple root and a cubic without roots
constexpr int kBoth = kNoRoot | kLinearByCubic;

// f modulo P from its residues w modulo a multiple of P. Every value stays
// below 5 P^5 < 2^64 for P < 100, so one reduction an evaluation suffices;
// P a constant makes it a multiplication.
template <ulong P>
int Seen(const ulong (&w)[5]) {
  static_assert(P < 100, "the evaluations must not overflow");
  const ulong a = w[4] % P, b = w[3] % P, c = w[2] % P, d = w[1] % P, e = w[0] % P;
  if (a == 0) return 0;  // the degree drops: the roots do not reduce
  int roots = 0;
  ulong root = 0;
  for (ulong x = 0; x < P; ++x) {
    if (((((a * x + b) * x + c) * x + d) * x + e) % P != 0) continue;
    if (++roots == 2) return 0;  // two roots or more tell nothing here
    root = x;
  }
  if (roots == 0) return kNoRoot;
  const ulong slope = ((4 * a * root + 3 * b) * root + 2 * c) * root + d;
  return slope % P != 0 ? kLinearByCubic : 0;
}

template <ulong... P>
constexpr ulong Product() {
  return (P * ... * 1);
}

template <ulong... P>
constexpr bool FitsWord() {
  ulong product = 1;
  bool fits = true;
  ((fits = fits && product <= ~0ul / P, product *= P), ...);
  return fits;
}

// The primes of one word, smallest first (the cheapest to scan); true
// once both kinds have been seen, counting those of earlier words.
template <ulong... P>
bool Decided(const fmpz_poly_t f, int& seen) {
  static_assert(FitsWord<P...>(), "one word's primes");
  ulong w[5];
  for (int k = 0; k < 5; ++k) w[k] = fmpz_fdiv_ui(f->coeffs + k, Product<P...>());
  return ((seen |= Seen<P>(w), seen == kBoth) || ...);
}

}  // namespace

bool PatternsShowNoShortForm(const fmpz_poly_t f) {
  if (fmpz_poly_degree(f) != 4) return false;
  // A quartic with Galois group S4 shows no root modulo 3/8 of the primes
  // and one simple root modulo 1/3 of them (A4: 1/4 and 2/3), by
  // Chebotarev: the 25 primes below 100 leave a few in 100,000 to the
  // slower proofs. The other groups (a quadratic factor, a rational
  // resolvent root) never show the second kind.
  int seen = 0;
  return Decided<2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47>(f, seen) ||
         Decided<53, 59, 61, 67, 71, 73, 79, 83, 89, 97>(f, seen);
}

}  // namespace forms
}  // namespace exact
