#include "line_roots.h"

#include <vector>

namespace exact_check {
namespace {

bool IsPoint(const Interval& side) { return fmpq_equal(side.lo.v, side.hi.v); }

// (r + i s)(a + i b) for polynomials over the rationals.
void MulComplex(FmpqPoly& r, FmpqPoly& s, const fmpq_poly_t a, const fmpq_poly_t b) {
  FmpqPoly ra, sb, rb, sa;
  fmpq_poly_mul(ra.v, r.v, a);
  fmpq_poly_mul(sb.v, s.v, b);
  fmpq_poly_mul(rb.v, r.v, b);
  fmpq_poly_mul(sa.v, s.v, a);
  fmpq_poly_sub(r.v, ra.v, sb.v);
  fmpq_poly_add(s.v, rb.v, sa.v);
}

// p on the line x = a(t) + i b(t) (a and b of degree at most one), as
// P(t) + i Q(t); the gcd of P and Q, whose real roots are the t where p
// vanishes on the line.
void OnLine(const fmpz_poly_t p, const fmpq_poly_t a, const fmpq_poly_t b, FmpqPoly& common) {
  FmpqPoly re, im, power_re, power_im, term;
  fmpq_poly_one(power_re.v);
  for (slong k = 0; k <= fmpz_poly_degree(p); ++k) {
    fmpq_poly_scalar_mul_fmpz(term.v, power_re.v, p->coeffs + k);
    fmpq_poly_add(re.v, re.v, term.v);
    fmpq_poly_scalar_mul_fmpz(term.v, power_im.v, p->coeffs + k);
    fmpq_poly_add(im.v, im.v, term.v);
    MulComplex(power_re, power_im, a, b);
  }
  fmpq_poly_gcd(common.v, re.v, im.v);
}

// Sign changes of the Sturm sequence at x, zeros skipped.
long SignChanges(const std::vector<FmpqPoly>& sequence, const fmpq_t x) {
  long changes = 0;
  int last = 0;
  Fmpq value;
  for (const FmpqPoly& s : sequence) {
    fmpq_poly_evaluate_fmpq(value.v, s.v, x);
    const int sign = fmpq_sgn(value.v);
    if (sign == 0) continue;
    if (last != 0 && sign != last) ++changes;
    last = sign;
  }
  return changes;
}

}  // namespace

// The distinct real roots of the squarefree rational polynomial g within
// the closed range, exactly: the roots at its ends by evaluation, those
// between by Sturm's theorem.
long RealRootsIn(const fmpq_poly_t g, const Interval& range) {
  if (fmpq_poly_degree(g) < 1 || fmpq_cmp(range.lo.v, range.hi.v) > 0) return 0;
  Fmpq value;
  if (IsPoint(range)) {
    fmpq_poly_evaluate_fmpq(value.v, g, range.lo.v);
    return fmpq_is_zero(value.v) ? 1 : 0;
  }
  long count = 0;
  FmpqPoly rest, linear, quotient;
  fmpq_poly_set(rest.v, g);
  for (const fmpq* end : {range.lo.v, range.hi.v}) {
    fmpq_poly_evaluate_fmpq(value.v, rest.v, end);
    if (!fmpq_is_zero(value.v)) continue;
    ++count;
    // Divided by (x - end), exactly.
    Fmpq minus;
    fmpq_neg(minus.v, end);
    fmpq_poly_set_coeff_si(linear.v, 1, 1);
    fmpq_poly_set_coeff_fmpq(linear.v, 0, minus.v);
    fmpq_poly_div(quotient.v, rest.v, linear.v);
    fmpq_poly_swap(rest.v, quotient.v);
  }
  if (fmpq_poly_degree(rest.v) < 1) return count;
  std::vector<FmpqPoly> sequence(1);
  fmpq_poly_set(sequence[0].v, rest.v);
  sequence.emplace_back();
  fmpq_poly_derivative(sequence[1].v, rest.v);
  while (!fmpq_poly_is_zero(sequence.back().v)) {
    const std::size_t n = sequence.size();
    sequence.emplace_back();
    fmpq_poly_rem(sequence[n].v, sequence[n - 2].v, sequence[n - 1].v);
    fmpq_poly_neg(sequence[n].v, sequence[n].v);
  }
  return count + SignChanges(sequence, range.lo.v) - SignChanges(sequence, range.hi.v);
}

// The squarefree part of the polynomial whose real roots t are the points
// where p vanishes on the line x = q + i t (vertical) or x = t + i q.
void LinePolynomial(const fmpz_poly_t p, bool vertical, const fmpq_t q, FmpqPoly& out) {
  FmpqPoly a, b;
  if (vertical) {
    fmpq_poly_set_fmpq(a.v, q);
    fmpq_poly_set_coeff_si(b.v, 1, 1);
  } else {
    fmpq_poly_set_coeff_si(a.v, 1, 1);
    fmpq_poly_set_fmpq(b.v, q);
  }
  FmpqPoly common;
  OnLine(p, a.v, b.v, common);
  fmpq_poly_zero(out.v);
  if (fmpq_poly_degree(common.v) < 1) return;
  // Its roots on the line are simple (p is squarefree), but the common
  // factor may repeat roots off the real axis: Arb wants it squarefree.
  FmpqPoly slope, repeated;
  fmpq_poly_derivative(slope.v, common.v);
  fmpq_poly_gcd(repeated.v, common.v, slope.v);
  fmpq_poly_div(out.v, common.v, repeated.v);
}

// A box with one side a point: the roots of p on that segment are the real
// roots t of a polynomial in one variable, counted within the other side.
long RootsOnSegment(const fmpz_poly_t p, const Box& box) {
  if (fmpz_poly_degree(p) < 1) return 0;
  const bool vertical = IsPoint(box.re);
  FmpqPoly g;
  LinePolynomial(p, vertical, vertical ? box.re.lo.v : box.im.lo.v, g);
  return RealRootsIn(g.v, vertical ? box.im : box.re);
}

}  // namespace exact_check
