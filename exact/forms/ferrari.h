#pragma once

// Ferrari's radicals for an irreducible quartic whose resolvent cubic has
// no rational root. Depressed to y⁴ + p y² + q y + r (x = y + shift, q ≠ 0),
// its roots are
//   y = (s√z ± √(-z - 2p - 2sq/√z))/2,  s = ±1,
// for a positive root z of z³ + 2p z² + (p² - 4r) z - q² (z = 2m - p for
// Ferrari's m). That cubic is irreducible, so z comes from Cardano's real
// radicals when it has one real root (the quartic has two real roots) and
// from cos/arccos when it has three (four real roots or none; its largest
// root is then the positive one). The inner radicand is real; where it is
// negative its root is written i√(…), so every radical is the principal
// real one and each text names one root.

#include <cstddef>
#include <string>
#include <vector>

#include "forms.h"
#include "source.h"

namespace exact {
namespace forms {

// A quick estimate of the text's length in code points, from the sizes of
// the depressed coefficients alone (no factoring, no roots): above
// kFerrariTryChars the radicals are not attempted. It runs low by up to a
// tenth where cube factors do not come out; no form within the length had
// an estimate above 210 on random sets and small-coefficient sweeps.
std::size_t FerrariLengthEstimate(const fmpz_poly_t f);
constexpr std::size_t kFerrariTryChars = 220;

// The code points of the first root's Unicode text, (√z + √(-z - 2p -
// 2q/√z))/2 after the shift, the text FerrariForms measures before any
// other: counted in 128-bit words from the coefficients (within 2^12),
// without building a radical. Exact where it answers; 0 where it does not
// tell (a value past 127 bits, a square or cube factor not decided by
// trial division, a form of another shape).
std::size_t FerrariRootCharsInWords(const fmpz_poly_t f);
// The same count where it is below enough; once the pieces counted so far
// reach enough, a value from enough up to the text's length (possibly where
// a piece left uncounted would have made the full count unknown); 0 where
// the words tell nothing before that. Cheaper: most refused quartics are
// decided by their radicals and reduced coefficients alone.
std::size_t FerrariRootCharsUpTo(const fmpz_poly_t f, std::size_t enough);
// The same text written the slow way (0 where no radicals are written).
std::size_t FerrariFirstRootChars(const fmpz_poly_t f);
// No radicals can be kept: the first root's text is at least as long as
// the length allows. The roots for s = -1 are that text with a "-" before
// the first √ (and the fraction's other sign, as long), and, where their
// radicand is negative, with "i" before it and z + 2p for -z - 2p (the
// same terms negated: the leading sign moves the length by one at most),
// so they are longer by one code point at least. Refused for a few
// thousand instructions, before anything is built.
inline bool FerrariSurelyTooLong(const fmpz_poly_t f) {
  return FerrariRootCharsUpTo(f, kMaxQuarticChars) + 1 > kMaxQuarticChars;
}

// The four forms, in the order of source's roots, when source's equation
// (a squarefree quartic shown irreducible with no rational resolvent root)
// has radicals within kMaxQuarticChars (its ASCII and LaTeX texts within
// kMaxFormChars) and every one of them passes the check against the
// certified disks. False leaves out as it was.
bool FerrariForms(const Source& source, const std::string& separator, std::vector<Form>& out);

// How many Ferrari forms failed their check in this process.
std::size_t FerrariCheckFailures();

}  // namespace forms
}  // namespace exact
