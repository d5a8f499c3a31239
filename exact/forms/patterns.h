#pragma once

// The cheap proof that a quartic has no short form, from its reductions
// modulo small primes in machine words: most typed quartics are told so
// in a few hundred word operations, without a disk or a factorisation.

#include <flint/fmpz_poly.h>

#include "word_poly.h"

namespace exact {
namespace forms {

// True when f, an integer quartic, is shown irreducible over the
// rationals with a resolvent cubic that has no rational root (so that its
// roots have no radicals short of Ferrari's). Modulo primes p that keep
// its degree:
// - no root modulo p: f has no rational root (n/d, d dividing the leading
//   coefficient, would be one);
// - exactly one root r, simple (f'(r) != 0): f = (x - r) g modulo p with g
//   a cubic without roots, so irreducible. Then f has no quadratic factor
//   over Z (g divides none), and Frobenius fixes r and cycles g's roots,
//   so it moves each pairing of the four roots to another: the resolvent's
//   roots a(x_i x_j + x_k x_l), pairwise apart (their differences are
//   a(x_1 - x_4)(x_2 - x_3) and the like), lie outside F_p, and a rational
//   (integer) root would reduce to one inside.
// Both seen prove the claim. False says nothing.
bool PatternsShowNoShortForm(const fmpz_poly_t f);
// The same on a quartic in words.
bool PatternsShowNoShortForm(const WordPoly& f);

enum class ScanVerdict { kNotShown, kShown, kCommonPrime };
// The verdict PatternsShowNoShortForm(f) gives, read from w = c f (c > 0
// unknown, coprime to 2 and 5, f primitive): a prime that does not divide
// c reduces w to a unit times f, with f's roots and slopes. kCommonPrime
// when a prime the scan reaches divides every coefficient of w (it may
// divide c, and the caller must divide the content out and ask again).
ScanVerdict ScanScaledWords(const WordPoly& w);

// True when f, an integer cubic or quartic, has no root modulo some prime
// below 100 that keeps its degree: then it has no rational root, and a
// cubic is irreducible. False says nothing.
bool ShownRootless(const fmpz_poly_t f);

}  // namespace forms
}  // namespace exact
