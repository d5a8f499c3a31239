// The complex pair of a quadratic factor, found with rational arithmetic:
// for a y^2 + b y + c with b^2 < 4ac the roots are y = (-b +- i w) / 2a,
// w = sqrt(4ac - b^2). In the equation's variable x = (y + s) / t the real
// part (2as - b) / 2at is rational, and so is the square of the imaginary
// part w / 2at. A rational part may lie exactly on a rounding tie, which no
// ball decides: it is kept exact and rounded exactly (half to even). The
// imaginary part is rational too when 4ac - b^2 is a square; otherwise it
// is irrational, so no tie, and a ball of rising precision decides it.

#include "internal.h"

namespace exact {
namespace detail {

bool AddComplexPair(const Factor& factor, Context& context, bool& certified) {
  const fmpz* a = factor.f->coeffs + 2;
  const fmpz* b = factor.f->coeffs + 1;
  const fmpz* c = factor.f->coeffs;
  const Map& map = factor.map;
  Fmpz w2, t2, den;
  fmpz_mul(w2, a, c);
  fmpz_mul_2exp(w2, w2, 2);
  fmpz_submul(w2, b, b);  // 4ac - b^2
  if (fmpz_sgn(w2) <= 0) return false;

  Found upper;
  upper.source = ++context.sources;
  upper.multiplicity = factor.multiplicity;
  upper.kind = Kind::kUpper;
  // re = (2as - b) / (2at).
  Fmpq re;
  fmpz_mul(fmpq_numref(re), a, map.s);
  fmpz_mul_2exp(fmpq_numref(re), fmpq_numref(re), 1);
  fmpz_sub(fmpq_numref(re), fmpq_numref(re), b);
  fmpz_mul(fmpq_denref(re), a, map.t);
  fmpz_mul_2exp(fmpq_denref(re), fmpq_denref(re), 1);
  fmpq_canonicalise(re);
  upper.parts.re.SetExact(re, kExactBallPrec);

  // im = w / (2 |a| t) > 0.
  fmpz_mul(den, a, map.t);
  fmpz_abs(den, den);
  fmpz_mul_2exp(den, den, 1);
  bool decided = true;
  if (fmpz_is_square(w2)) {
    Fmpq im;
    fmpz_sqrt(fmpq_numref(im), w2);
    fmpz_set(fmpq_denref(im), den);
    fmpq_canonicalise(im);
    upper.parts.im.SetExact(im, kExactBallPrec);
  } else {
    decided = false;
    for (slong prec = 128; prec <= context.budget.max_precision; prec *= 2) {
      if (!context.meter.Spend(1, prec) && prec > 128) break;
      const slong p = prec + static_cast<slong>(fmpz_bits(den)) + 16;
      arb_sqrt_fmpz(upper.parts.im.ball, w2, p);
      arb_div_fmpz(upper.parts.im.ball, upper.parts.im.ball, den, p);
      if (RoundBall(upper.parts.im.ball, kDigits, upper.im17) &&
          (context.min_bits == 0 || AccurateTo(upper.parts.im.ball, upper.parts.re.ball,
                                               upper.parts.im.ball, context.min_bits))) {
        upper.im_rounded = true;
        decided = true;
        break;
      }
    }
  }
  upper.certified = decided;

  Found lower;
  lower.source = upper.source;
  lower.multiplicity = upper.multiplicity;
  lower.kind = Kind::kLower;
  lower.certified = upper.certified;
  lower.parts.re.SetExact(re, kExactBallPrec);
  if (upper.parts.im.is_exact) {
    Fmpq im;
    fmpq_neg(im, upper.parts.im.value);
    lower.parts.im.SetExact(im, kExactBallPrec);
  } else {
    arb_neg(lower.parts.im.ball, upper.parts.im.ball);
    if (upper.im_rounded) {
      lower.im17 = upper.im17;
      lower.im17.negative = !lower.im17.negative;
      lower.im_rounded = true;
    }
  }
  context.out.push_back(std::move(upper));
  context.out.push_back(std::move(lower));
  certified = decided;
  return true;
}

}  // namespace detail
}  // namespace exact
