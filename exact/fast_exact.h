#pragma once

// The exact route of the fast path: equations the double-double proof
// cannot take (multiple roots, clusters, long or far-apart texts) whose
// roots nonetheless come out of exact arithmetic at little cost. The
// polynomial is split into squarefree factors (exact multiplicities), the
// rational roots of each are found from approximations and proved by
// exact division, and what is left must be a quadratic, or a quartic
// even in x + B/4A, solved by radicals in ball arithmetic. Anything else
// goes on to the Arb path.
//
// fast_integer.cpp   the texts as one integer polynomial
// fast_rational.cpp  the rational roots of a squarefree factor
// fast_radicals.cpp  quadratic and biquadratic factors by radicals
// fast_exact.cpp     the steps in turn, the order, the result
// fast_wide.cpp      simple roots the double-double proof could not
//                    round, proved again in ball arithmetic

#include <array>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "fast_path.h"
#include "internal.h"

namespace exact {
namespace detail {
namespace fast {

// One root of the equation: a real one or the upper root of a pair (the
// lower one is its mirror image), each part exact or a ball.
struct Piece {
  RootParts parts;
  Kind kind = Kind::kReal;
  int multiplicity = 1;
};

// The root 0, exactly, with its multiplicity (the lowest coefficients
// that are zero).
inline Piece ZeroPiece(int multiplicity) {
  Piece zero;
  zero.multiplicity = multiplicity;
  Fmpq q;
  zero.parts.re.SetExact(q, kExactBallPrec);
  zero.parts.im.SetExact(q, kExactBallPrec);
  return zero;
}

// The texts (texts[0] of x^4) as a primitive integer polynomial with the
// same roots; false for a text the syntax refuses, an equation of degree
// below 1 and one too large for the Arb path to work on (kMaxDigits).
bool ReadPolynomial(const std::array<std::string, 5>& texts, const std::string& separator, fmpz_poly_t f);
// The same in two steps: the texts read as decimals (false as above), and
// the polynomial built from them.
bool ReadDecimals(const std::array<std::string, 5>& texts, const std::string& separator,
                  std::array<DecimalNumber, 5>& numbers);
void BuildPolynomial(const std::array<DecimalNumber, 5>& numbers, fmpz_poly_t f);

// The primes to 47 and their product, below 2^63: one remainder of each
// coefficient serves all of them.
constexpr ulong kSmallPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
constexpr ulong kSmallPrimorial = 614889782588491410UL;
// The coefficients of g (degree <= 4) modulo kSmallPrimorial.
void SmallResidues(const fmpz_poly_t g, ulong r[5]);
// The same of the polynomial the decimals stand for, sum of digits times
// 10^(scale - lowest scale) x^(4 - i), before its content is divided out,
// from the digits alone; r[i] of x^i.
void DecimalResidues(const std::array<DecimalNumber, 5>& numbers, ulong r[5]);

// False when g (degree >= 1) has no rational root, shown modulo a small
// prime; true when it may have one. Each test below also takes residues
// r[0..d] of c g for any integer c != 0: a prime dividing c divides c g's
// leading coefficient and tells nothing, and the quantities tested
// modulo the others are homogeneous in the coefficients.
bool MayHaveRationalRoot(const fmpz_poly_t g);
bool MayHaveRationalRoot(const ulong r[5], slong d);

// False when the quartic g is shown, modulo a small prime, not to be even
// in y = x + B/4A; true when it may be.
bool MayBeEvenAfterShift(const fmpz_poly_t g);
bool MayBeEvenAfterShift(const ulong r[5]);
// Whether the quartic g is even in y = x + B/4A, exactly.
bool EvenAfterShift(const fmpz_poly_t g);

// False when the quartic g is shown, modulo a small prime, to have no
// pair of roots +-b i (b real); true when it may have one.
bool MayHaveImaginaryPair(const fmpz_poly_t g);
bool MayHaveImaginaryPair(const ulong r[5]);

// g (degree 4) = q r with q = c x^2 + e holding a pair +-b i (or real
// +-b) of g's roots: the common factor of degree 1 of g's even and odd
// parts E(u), O(u) (g(x) = E(x^2) + x O(x^2)). False, q and r untouched,
// when there is none.
bool SplitImaginaryPair(const fmpz_poly_t g, fmpz_poly_t q, fmpz_poly_t r);

// The rational roots of g (squarefree, degree >= 1) appended to out with
// the given multiplicity and divided out of g, until g has degree 2 or
// less or no rational root is left to find. may_have: g itself already
// passed MayHaveRationalRoot, which need not be asked again.
void TakeRationalRoots(fmpz_poly_t g, int multiplicity, std::vector<Piece>& out, bool may_have = false);

// The roots of g, squarefree, as parts of prec bits: a quadratic, or a
// quartic whose odd part vanishes after the shift x = y - B/4A. Not of
// this shape: nothing appended. Needs precision: a sign the balls do not
// tell (the caller drops what was appended and asks again with more).
enum class Radical { kDone, kNotOfThisShape, kNeedsPrecision };
Radical RadicalRoots(const fmpz_poly_t g, int multiplicity, slong prec, std::vector<Piece>& out);

// The roots in display order and their 17-digit parts, for pieces whose
// parts are of prec bits (the exact ones' balls are set afresh at prec):
// done, more precision needed (an order or a rounding undecided), or no
// (two pairs whose real parts differ and round alike, which the Arb path
// may order by the imaginary part).
struct Ordered {
  std::vector<std::size_t> order;
  std::vector<Decimal> re17, im17;  // of order[j]
};
enum class Finished { kDone, kMorePrecision, kNo };
Finished Finish(std::vector<Piece>& pieces, slong prec, Ordered& out);

// The result of finished pieces: status, degree, roots (a pair's lower
// root after its upper one), each certified, and a state of the fast path
// that leaves everything else to the Arb path.
void Publish(Route route, const std::vector<Piece>& pieces, const Ordered& ordered, int typed_degree,
             const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
             Result& result);

// The whole route: the status, roots and 17-digit parts of a result, as
// the Arb path would give them; false when some step does not decide.
bool ExactSolve(const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
                Result& result);
// The same on the texts already read by ReadPolynomial into f, which it
// changes (it may be moved from).
bool ExactSolve(Poly& f, const std::array<std::string, 5>& texts, const std::string& separator,
                const Budget& budget, Result& result);

// The ordinary equation (c, read by ReadCoefficients) whose approximations
// z the double-double proof did not prove or round: the same disks
// |x - z_j| <= n |W_j| with the residuals of the near roots on the exact
// coefficients (fast_wide.h), after up to two Weierstrass steps in
// double-double; failing that, the roots polished by Weierstrass steps in
// ball arithmetic at 128 bits and more, now with every error carried by
// Arb. False when they are not proved apart or do not round within
// kMaxWidePrec bits.
bool WideSolve(const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
               const Coefficients& c, const Approximation& z, Result& result);

}  // namespace fast
}  // namespace detail
}  // namespace exact
