// Quadratic and biquadratic factors by radicals. A quadratic's
// discriminant D is exact: a square gives rational roots, D < 0 a pair
// whose real part is the exact -b/2a. A quartic g with g(y - B/4A) even
// in y is a quadratic in u = y^2; its roots are +-sqrt(u) for both u.
// Exact parts stay exact rationals (a square root of a square rational
// is taken exactly); the others are balls of the given precision, their
// error carried by Arb.

#include <utility>

#include "fast_exact.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// A part as a ball of prec bits (an exact one rounded afresh).
void Ball(const Part& part, slong prec, arb_t out) {
  if (part.is_exact) {
    arb_set_fmpq(out, part.value, prec);
  } else {
    arb_set(out, part.ball);
  }
}

// sqrt(x) for x >= 0: exact when x is an exact square rational.
void Sqrt(const Part& x, slong prec, Part& out) {
  if (x.is_exact && fmpz_is_square(fmpq_numref(x.value)) && fmpz_is_square(fmpq_denref(x.value))) {
    Fmpq root;
    fmpz_sqrt(fmpq_numref(root), fmpq_numref(x.value));
    fmpz_sqrt(fmpq_denref(root), fmpq_denref(x.value));
    out.SetExact(root, kExactBallPrec);
    return;
  }
  out.is_exact = false;
  Ball(x, prec, out.ball);
  arb_sqrt(out.ball, out.ball, prec);
}

// (sign t + p) / q, t a part, p / q exact.
void Affine(const Part& t, int sign, const fmpz_t p, const fmpz_t q, slong prec, Part& out) {
  if (t.is_exact) {
    Fmpq v, shift;
    fmpq_set(v, t.value);
    if (sign < 0) fmpq_neg(v, v);
    fmpz_set(fmpq_numref(shift), p);
    fmpz_one(fmpq_denref(shift));
    fmpq_add(v, v, shift);
    fmpq_div_fmpz(v, v, q);
    out.SetExact(v, kExactBallPrec);
    return;
  }
  out.is_exact = false;
  arb_set(out.ball, t.ball);
  if (sign < 0) arb_neg(out.ball, out.ball);
  arb_add_fmpz(out.ball, out.ball, p, prec);
  arb_div_fmpz(out.ball, out.ball, q, prec);
}

void ExactPart(const fmpq_t v, Part& out) { out.SetExact(v, kExactBallPrec); }

// The roots of c2 u^2 + c1 u + c0 (c2 > 0): for D > 0 two real ones u[0]
// < u[1], and 1; for D < 0 the pair's real part re and its imaginary part
// im > 0, and -1; 0 for D = 0 (a double root).
int QuadraticParts(const fmpz* c, slong prec, Part u[2], Part& re, Part& im) {
  Fmpz disc, t;
  fmpz_mul(disc, c + 1, c + 1);
  fmpz_mul(t, c + 2, c);
  fmpz_submul_ui(disc, t, 4);
  if (fmpz_is_zero(disc)) return 0;
  Fmpz two_a;
  fmpz_mul_ui(two_a, c + 2, 2);
  Fmpq d;
  fmpz_abs(fmpq_numref(d), disc);
  Part root, absolute;
  ExactPart(d, absolute);
  Sqrt(absolute, prec, root);
  Fmpz minus_b;
  fmpz_neg(minus_b, c + 1);
  if (fmpz_sgn(disc) > 0) {
    Affine(root, -1, minus_b, two_a, prec, u[0]);
    Affine(root, 1, minus_b, two_a, prec, u[1]);
    return 1;
  }
  Fmpq r;
  fmpz_set(fmpq_numref(r), minus_b);
  fmpz_set(fmpq_denref(r), two_a);
  fmpq_canonicalise(r);
  ExactPart(r, re);
  Fmpz zero;
  Affine(root, 1, zero, two_a, prec, im);
  return -1;
}

// The sign of a part: 0 when a ball does not tell.
int Sign(const Part& x) {
  if (x.is_exact) return fmpq_sgn(x.value);
  if (arb_is_positive(x.ball)) return 1;
  if (arb_is_negative(x.ball)) return -1;
  return 0;
}

Piece RealPiece(Part& x, int multiplicity) {
  Piece piece;
  piece.multiplicity = multiplicity;
  std::swap(piece.parts.re, x);
  Fmpq zero;
  piece.parts.im.SetExact(zero, kExactBallPrec);
  return piece;
}

Piece PairPiece(Part& re, Part& im, int multiplicity) {
  Piece piece;
  piece.kind = Kind::kUpper;
  piece.multiplicity = multiplicity;
  std::swap(piece.parts.re, re);
  std::swap(piece.parts.im, im);
  return piece;
}

}  // namespace

bool MayBeEvenAfterShift(const fmpz_poly_t g) {
  ulong a[5];
  SmallResidues(g, a);
  return MayBeEvenAfterShift(a);
}

bool MayBeEvenAfterShift(const ulong a[5]) {
  // With x = y - a3 / 4a4, the y term of g is K / 8a4^2, K = 8 a4^2 a1 -
  // 4 a4 a3 a2 + a3^3: a K not 0 modulo a prime is not 0.
  for (ulong prime : kSmallPrimes) {
    ulong c[5];
    for (int i = 0; i < 5; ++i) c[i] = a[i] % prime;
    const ulong plus = (8 * c[4] * c[4] * c[1] + c[3] * c[3] * c[3]) % prime;
    const ulong minus = 4 * c[4] * c[3] * c[2] % prime;
    if (plus != minus) return false;
  }
  return true;
}

bool EvenAfterShift(const fmpz_poly_t g) {
  if (fmpz_poly_degree(g) != 4 || !MayBeEvenAfterShift(g)) return false;
  // K = 8 a4^2 a1 - 4 a4 a3 a2 + a3^3 (above), exactly.
  const fmpz* a = g->coeffs;
  Fmpz k, t;
  fmpz_mul(k, a + 4, a + 4);
  fmpz_mul(k, k, a + 1);
  fmpz_mul_ui(k, k, 8);
  fmpz_mul(t, a + 4, a + 3);
  fmpz_mul(t, t, a + 2);
  fmpz_submul_ui(k, t, 4);
  fmpz_pow_ui(t, a + 3, 3);
  fmpz_add(k, k, t);
  return fmpz_is_zero(k);
}

bool MayHaveImaginaryPair(const fmpz_poly_t g) {
  ulong a[5];
  SmallResidues(g, a);
  return MayHaveImaginaryPair(a);
}

bool MayHaveImaginaryPair(const ulong a[5]) {
  // E(u) = a4 u^2 + a2 u + a0 and O(u) = a3 u + a1 share a root only if
  // R = a4 a1^2 - a2 a1 a3 + a0 a3^2 (E at -a1/a3, times a3^2) is 0.
  for (ulong prime : kSmallPrimes) {
    ulong c[5];
    for (int i = 0; i < 5; ++i) c[i] = a[i] % prime;
    const ulong plus = (c[4] * c[1] * c[1] + c[0] * c[3] * c[3]) % prime;
    const ulong minus = c[2] * c[1] * c[3] % prime;
    if (plus != minus) return false;
  }
  return true;
}

bool SplitImaginaryPair(const fmpz_poly_t g, fmpz_poly_t q, fmpz_poly_t r) {
  if (fmpz_poly_degree(g) != 4) return false;
  Poly even, odd, common;
  for (slong i = 0; i <= 4; ++i) fmpz_poly_set_coeff_fmpz(i % 2 == 0 ? even : odd, i / 2, g->coeffs + i);
  if (fmpz_poly_is_zero(odd)) return false;  // even: the biquadratic's
  fmpz_poly_gcd(common, even, odd);
  if (fmpz_poly_degree(common) != 1) return false;
  Poly factor, rest;
  fmpz_poly_set_coeff_fmpz(factor, 2, common->coeffs + 1);
  fmpz_poly_set_coeff_fmpz(factor, 0, common->coeffs);
  if (!fmpz_poly_divides(rest, g, factor)) return false;
  fmpz_poly_swap(q, factor);
  fmpz_poly_swap(r, rest);
  return true;
}

Radical RadicalRoots(const fmpz_poly_t g, int multiplicity, slong prec, std::vector<Piece>& out) {
  const slong d = fmpz_poly_degree(g);
  Fmpz one;
  fmpz_one(one);
  Fmpz zero;
  if (d == 2) {
    Poly quadratic;
    fmpz_poly_set(quadratic, g);
    if (fmpz_sgn(quadratic->coeffs + 2) < 0) fmpz_poly_neg(quadratic, quadratic);
    Part u[2], re, im;
    const int kind = QuadraticParts(quadratic->coeffs, prec, u, re, im);
    if (kind == 0) return Radical::kNotOfThisShape;
    if (kind > 0) {
      out.push_back(RealPiece(u[0], multiplicity));
      out.push_back(RealPiece(u[1], multiplicity));
    } else {
      out.push_back(PairPiece(re, im, multiplicity));
    }
    return Radical::kDone;
  }
  if (d != 4) return Radical::kNotOfThisShape;
  // x = (y + p) / q with p / q = -B / 4A: F(y) = q^4 g((y + p) / q), whose
  // y^3 term is 0; even when its y term is 0 too.
  Fmpq s;
  fmpz_neg(fmpq_numref(s), g->coeffs + 3);
  fmpz_mul_ui(fmpq_denref(s), g->coeffs + 4, 4);
  fmpq_canonicalise(s);
  const fmpz* p = fmpq_numref(s);
  const fmpz* q = fmpq_denref(s);
  Poly scaled, shifted;
  Fmpz power;
  for (slong i = 4; i >= 0; --i) {
    fmpz_pow_ui(power, q, static_cast<ulong>(4 - i));
    fmpz_mul(power, power, g->coeffs + i);
    fmpz_poly_set_coeff_fmpz(scaled, i, power);
  }
  fmpz_poly_taylor_shift(shifted, scaled, p);
  if (!fmpz_is_zero(shifted->coeffs + 1) || !fmpz_is_zero(shifted->coeffs + 3)) return Radical::kNotOfThisShape;
  Poly even;
  for (int i = 0; i < 3; ++i) fmpz_poly_set_coeff_fmpz(even, i, shifted->coeffs + 2 * i);
  if (fmpz_sgn(even->coeffs + 2) < 0) fmpz_poly_neg(even, even);
  Part u[2], re, im;
  const int kind = QuadraticParts(even->coeffs, prec, u, re, im);
  if (kind == 0) return Radical::kNotOfThisShape;
  if (kind > 0) {
    for (Part& v : u) {
      const int sign = Sign(v);
      if (sign == 0) return Radical::kNeedsPrecision;
      Part root;
      if (sign > 0) {
        Sqrt(v, prec, root);
        Part lower, upper;
        Affine(root, -1, p, q, prec, lower);
        Affine(root, 1, p, q, prec, upper);
        out.push_back(RealPiece(lower, multiplicity));
        out.push_back(RealPiece(upper, multiplicity));
      } else {
        Part minus;
        if (v.is_exact) {
          Fmpq n;
          fmpq_neg(n, v.value);
          minus.SetExact(n, kExactBallPrec);
        } else {
          arb_neg(minus.ball, v.ball);
        }
        Sqrt(minus, prec, root);
        Part x_re, x_im;
        Fmpq centre;
        fmpq_set(centre, s);
        ExactPart(centre, x_re);
        Affine(root, 1, zero, q, prec, x_im);
        out.push_back(PairPiece(x_re, x_im, multiplicity));
      }
    }
    return Radical::kDone;
  }
  // u = re +- i im: the roots y = +-w, +-conj(w), w = sqrt(u) with
  // Re w > 0, Im w > 0: two pairs, at real parts +-Re w.
  Acb w;
  Ball(re, prec, acb_realref(w));
  Ball(im, prec, acb_imagref(w));
  acb_sqrt(w, w, prec);
  if (!arb_is_positive(acb_realref(w)) || !arb_is_positive(acb_imagref(w))) return Radical::kNeedsPrecision;
  for (int sign : {-1, 1}) {
    Part wr, wi, x_re, x_im;
    arb_set(wr.ball, acb_realref(w));
    arb_set(wi.ball, acb_imagref(w));
    Affine(wr, sign, p, q, prec, x_re);
    Affine(wi, 1, zero, q, prec, x_im);
    out.push_back(PairPiece(x_re, x_im, multiplicity));
  }
  return Radical::kDone;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
