#include "isolate.h"

#include <arb_fmpz_poly.h>

namespace exact_check {
namespace {

enum class Place { kInside, kApart, kUndecided };

// The ball x as the exact interval of its end points.
void Ends(const arb_t x, Interval& out) {
  Fmpz a, b, e;
  arb_get_interval_fmpz_2exp(a.v, b.v, e.v, x);
  fmpq_set_fmpz(out.lo.v, a.v);
  fmpq_set_fmpz(out.hi.v, b.v);
  const slong shift = fmpz_get_si(e.v);
  if (shift >= 0) {
    fmpq_mul_2exp(out.lo.v, out.lo.v, static_cast<ulong>(shift));
    fmpq_mul_2exp(out.hi.v, out.hi.v, static_cast<ulong>(shift));
  } else {
    fmpq_div_2exp(out.lo.v, out.lo.v, static_cast<ulong>(-shift));
    fmpq_div_2exp(out.hi.v, out.hi.v, static_cast<ulong>(-shift));
  }
}

Place Where(const Interval& ball, const Interval& side) {
  if (fmpq_cmp(ball.hi.v, side.lo.v) < 0 || fmpq_cmp(side.hi.v, ball.lo.v) < 0) {
    return Place::kApart;
  }
  if (fmpq_cmp(side.lo.v, ball.lo.v) <= 0 && fmpq_cmp(ball.hi.v, side.hi.v) <= 0) {
    return Place::kInside;
  }
  return Place::kUndecided;
}

bool IsPoint(const Interval& side) { return fmpq_equal(side.lo.v, side.hi.v); }

// The roots of p, each in a ball apart from the others (Arb's isolation).
// p must be squarefree.
void Isolate(const fmpz_poly_t p, slong prec, AcbVector& roots) {
  arb_fmpz_poly_complex_roots(roots.v, p, 0, prec);
}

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

// The distinct real roots of the squarefree rational polynomial g within
// the closed range, or -1 when precision up to max_prec does not decide.
long RealRootsIn(const fmpq_poly_t g, const Interval& range, long max_prec) {
  if (fmpq_poly_degree(g) < 1 || fmpq_cmp(range.lo.v, range.hi.v) > 0) return 0;
  if (IsPoint(range)) {
    Fmpq value;
    fmpq_poly_evaluate_fmpq(value.v, g, range.lo.v);
    return fmpq_is_zero(value.v) ? 1 : 0;
  }
  // A root exactly at an end of the range is counted by its ball even
  // when the ball reaches past that end.
  Fmpq at_lo, at_hi;
  fmpq_poly_evaluate_fmpq(at_lo.v, g, range.lo.v);
  fmpq_poly_evaluate_fmpq(at_hi.v, g, range.hi.v);
  FmpzPoly z;
  fmpq_poly_get_numerator(z.v, g);
  const slong n = fmpz_poly_degree(z.v);
  AcbVector roots(n);
  Interval t;
  for (slong prec = 64; prec <= max_prec; prec *= 2) {
    Isolate(z.v, prec, roots);
    long inside = 0;
    bool decided = true;
    for (slong j = 0; j < n && decided; ++j) {
      if (!arb_is_zero(acb_imagref(roots.v + j))) continue;  // not real
      const arb_struct* x = acb_realref(roots.v + j);
      Ends(x, t);
      const Place place = Where(t, range);
      if (place == Place::kInside) {
        ++inside;
      } else if (place == Place::kUndecided) {
        if ((fmpq_is_zero(at_lo.v) && arb_contains_fmpq(x, range.lo.v)) ||
            (fmpq_is_zero(at_hi.v) && arb_contains_fmpq(x, range.hi.v))) {
          ++inside;
        } else {
          decided = false;
        }
      }
    }
    if (decided) return inside;
  }
  return -1;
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
long OnSegment(const fmpz_poly_t p, const Box& box, long max_prec) {
  const bool vertical = IsPoint(box.re);
  FmpqPoly g;
  LinePolynomial(p, vertical, vertical ? box.re.lo.v : box.im.lo.v, g);
  return RealRootsIn(g.v, vertical ? box.im : box.re, max_prec);
}

// The closed interval a n b (empty when lo > hi).
void Meet(const Interval& a, const Interval& b, Interval& out) {
  fmpq_set(out.lo.v, fmpq_cmp(a.lo.v, b.lo.v) >= 0 ? a.lo.v : b.lo.v);
  fmpq_set(out.hi.v, fmpq_cmp(a.hi.v, b.hi.v) <= 0 ? a.hi.v : b.hi.v);
}

// A ball of one root of p that reaches across an edge of the box, which
// no precision resolves when the root lies on that edge (a part exactly
// at the end of its enclosure). Where it does, the root is found on the
// edge's line exactly and placed against the box's other side.
Place AcrossEdge(const fmpz_poly_t p, const Interval& re, const Interval& im, const Box& box,
                 long max_prec) {
  for (int edge = 0; edge < 4; ++edge) {
    const bool vertical = edge < 2;
    const Interval& ball_side = vertical ? re : im;
    const Interval& box_side = vertical ? box.re : box.im;
    const fmpq* q = edge % 2 == 0 ? box_side.lo.v : box_side.hi.v;
    if (fmpq_cmp(ball_side.lo.v, q) > 0 || fmpq_cmp(q, ball_side.hi.v) > 0) continue;
    FmpqPoly g;
    LinePolynomial(p, vertical, q, g);
    const Interval& ball_other = vertical ? im : re;
    const long on_line = RealRootsIn(g.v, ball_other, max_prec);
    if (on_line != 1) continue;
    // The ball holds one root of p, so this root on the line is it.
    Interval both;
    Meet(ball_other, vertical ? box.im : box.re, both);
    const long in_box = RealRootsIn(g.v, both, max_prec);
    if (in_box < 0) return Place::kUndecided;
    return in_box == 1 ? Place::kInside : Place::kApart;
  }
  return Place::kUndecided;
}

// A box with both sides wider than a point: Arb's balls of all roots,
// refined until each is inside the box or apart from it.
long InOpenBox(const fmpz_poly_t p, const Box& box, long max_prec) {
  const slong n = fmpz_poly_degree(p);
  AcbVector roots(n);
  Interval re, im;
  for (slong prec = 64; prec <= max_prec; prec *= 2) {
    Isolate(p, prec, roots);
    long inside = 0;
    bool decided = true;
    for (slong j = 0; j < n && decided; ++j) {
      Ends(acb_realref(roots.v + j), re);
      Ends(acb_imagref(roots.v + j), im);
      const Place x = Where(re, box.re);
      const Place y = Where(im, box.im);
      if (x == Place::kApart || y == Place::kApart) continue;
      Place place = x == Place::kInside && y == Place::kInside ? Place::kInside
                                                               : Place::kUndecided;
      if (place == Place::kUndecided && prec >= 256) place = AcrossEdge(p, re, im, box, max_prec);
      if (place == Place::kInside) ++inside;
      if (place == Place::kUndecided) decided = false;
    }
    if (decided) return inside;
  }
  return -1;
}

}  // namespace

long RootsInBox(const fmpz_poly_t p, const Box& box, long max_prec) {
  if (fmpz_poly_degree(p) < 1) return 0;
  if (IsPoint(box.re) || IsPoint(box.im)) return OnSegment(p, box, max_prec);
  return InOpenBox(p, box, max_prec);
}

}  // namespace exact_check
