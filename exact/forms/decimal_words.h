#pragma once

// The roots of a fast result that are their own 17-digit roundings, shown
// so on the equation's words: the integer roots typed equations mostly
// have cost a few word operations each, no FLINT integer. DecimalRoots
// (decimal_roots.h) decides the same question with FLINT's integers; these
// answer it, or say they cannot.

#include <cstddef>
#include <cstdint>

#include <flint/fmpz_poly.h>

#include "exact_roots.h"
#include "word_poly.h"

namespace exact {
namespace forms {

enum class WordAnswer { kYes, kNo, kUnknown };

// A rational p/q in lowest terms, q > 0 (1 for an integer).
struct WordRational {
  std::int64_t p = 0;
  std::uint64_t q = 1;
};

// A quartic's roots, at most four.
struct WordRoots {
  std::size_t count = 0;
  WordRational x[4];
};

// Every root's 17-digit rounding exactly, in the result's order, as words.
// kNo when some root is not certified or not real (the roots are then no
// such roundings), a rounding's scale is past 10^60 either way (which
// DecimalRoots takes for no short decimal) or two roundings are equal (two
// roots would share one); kUnknown when a rounding does not fit in words.
WordAnswer RoundingsInWords(const Result& result, WordRoots& out);

// Whether every x in roots is an exact root of f, by Horner's rule on
// q^4 f(p/q) in one word or, past it, two: kNo as soon as one is shown not to be
// (most by the rational root test alone: p divides f's lowest coefficient
// that is not 0, q its leading one), kUnknown when a coefficient or a
// step does not fit.
WordAnswer RootsInWords(const WordPoly& f, const WordRoots& roots);

// f, of degree 4 at most, in words (its missing terms 0); false when a
// coefficient is 2^127 or more.
bool PolyWords(const fmpz_poly_t f, WordPoly& out);

}  // namespace forms
}  // namespace exact
