#include "isolate.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <arb_fmpz_poly.h>

#include "line_roots.h"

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

// The closed interval a n b (empty when lo > hi).
void Meet(const Interval& a, const Interval& b, Interval& out) {
  fmpq_set(out.lo.v, fmpq_cmp(a.lo.v, b.lo.v) >= 0 ? a.lo.v : b.lo.v);
  fmpq_set(out.hi.v, fmpq_cmp(a.hi.v, b.hi.v) <= 0 ? a.hi.v : b.hi.v);
}

// A ball of one root of p that reaches across an edge of the box, which
// no precision resolves when the root lies on that edge (a part exactly
// at the end of its enclosure). Where it does, the root is found on the
// edge's line exactly and placed against the box's other side.
Place AcrossEdge(const fmpz_poly_t p, const Interval& re, const Interval& im, const Box& box) {
  for (int edge = 0; edge < 4; ++edge) {
    const bool vertical = edge < 2;
    const Interval& ball_side = vertical ? re : im;
    const Interval& box_side = vertical ? box.re : box.im;
    const fmpq* q = edge % 2 == 0 ? box_side.lo.v : box_side.hi.v;
    if (fmpq_cmp(ball_side.lo.v, q) > 0 || fmpq_cmp(q, ball_side.hi.v) > 0) continue;
    FmpqPoly g;
    LinePolynomial(p, vertical, q, g);
    const Interval& ball_other = vertical ? im : re;
    const long on_line = RealRootsIn(g.v, ball_other);
    if (on_line != 1) continue;
    // The ball holds one root of p, so this root on the line is it.
    Interval both;
    Meet(ball_other, vertical ? box.im : box.re, both);
    const long in_box = RealRootsIn(g.v, both);
    return in_box == 1 ? Place::kInside : Place::kApart;
  }
  return Place::kUndecided;
}

}  // namespace

std::vector<Holding> RootsInWideBoxes(const fmpz_poly_factor_t factors,
                                      const std::vector<Box>& boxes, long max_prec) {
  const slong n = static_cast<slong>(boxes.size());
  std::vector<Holding> holding(boxes.size());
  // The squarefree part, exactly in Arb (its coefficients' bits and a few).
  FmpzPoly g;
  fmpz_poly_one(g.v);
  for (slong k = 0; k < factors->num; ++k) fmpz_poly_mul(g.v, g.v, factors->p + k);
  if (fmpz_poly_degree(g.v) != n || n == 0) return holding;
  AcbPoly exact;
  acb_poly_set_fmpz_poly(exact.v, g.v, fmpz_poly_max_bits(g.v) < 0 ? -fmpz_poly_max_bits(g.v) + 8
                                                                    : fmpz_poly_max_bits(g.v) + 8);
  // Seeds next to the boxes' midpoints: Arb's iteration starts by the
  // roots, and only its validation decides. A seed exactly on a root makes
  // the iteration divide 0 by 0, so each is moved off by a different small
  // fraction of its box (of its size's 80th bit for a point box). A seed
  // must lie by its own root, not merely near: a cluster 1e-600 wide seen
  // from a seed 2^-80 (or one rounding at 256 bits) away leaves the
  // iteration only slow linear steps. So the midpoints are taken with as
  // many bits as the narrowest box needs, and the iteration starts there.
  const slong n_boxes = n;
  // log2 of the largest box end and of the narrowest box, within a bit:
  // the iteration works on all the roots at once, so the narrowest box
  // needs its bits below the largest root.
  slong top = 0;
  slong finest = 0;
  bool any_width = false;
  std::vector<Fmpq> widths(static_cast<std::size_t>(n_boxes));
  for (slong i = 0; i < n; ++i) {
    const Box& box = boxes[static_cast<std::size_t>(i)];
    Fmpq& width = widths[static_cast<std::size_t>(i)];
    Fmpq other;
    fmpq_sub(width.v, box.re.hi.v, box.re.lo.v);
    fmpq_sub(other.v, box.im.hi.v, box.im.lo.v);
    if (fmpq_cmp(other.v, width.v) > 0) fmpq_set(width.v, other.v);
    for (const fmpq* end : {box.re.lo.v, box.re.hi.v, box.im.lo.v, box.im.hi.v}) {
      if (fmpq_is_zero(end)) continue;
      top = std::max<slong>(top, static_cast<slong>(fmpz_bits(fmpq_numref(end))) -
                                     static_cast<slong>(fmpz_bits(fmpq_denref(end))) + 1);
    }
    if (fmpq_is_zero(width.v)) continue;
    const slong log_width = static_cast<slong>(fmpz_bits(fmpq_numref(width.v))) -
                            static_cast<slong>(fmpz_bits(fmpq_denref(width.v))) - 1;
    finest = any_width ? std::min(finest, log_width) : log_width;
    any_width = true;
  }
  const slong need = any_width ? top - finest : 0;
  slong first = 128;
  while (first < need + 64 && first * 2 <= max_prec) first *= 2;
  const slong seed_prec = std::max<slong>(256, first);
  AcbVector start(n), seeds(n), disks(n);
  for (slong i = 0; i < n; ++i) {
    const Box& box = boxes[static_cast<std::size_t>(i)];
    Fmpq mid;
    fmpq_add(mid.v, box.re.lo.v, box.re.hi.v);
    fmpq_div_2exp(mid.v, mid.v, 1);
    arb_set_fmpq(acb_realref(start.v + i), mid.v, seed_prec);
    fmpq_add(mid.v, box.im.lo.v, box.im.hi.v);
    fmpq_div_2exp(mid.v, mid.v, 1);
    arb_set_fmpq(acb_imagref(start.v + i), mid.v, seed_prec);
    acb_get_mid(start.v + i, start.v + i);
    Arb shift;
    const Fmpq& width = widths[static_cast<std::size_t>(i)];
    if (fmpq_is_zero(width.v)) {
      acb_abs(shift.v, start.v + i, 64);
      if (arb_is_zero(shift.v)) arb_one(shift.v);
      arb_mul_2exp_si(shift.v, shift.v, -80);
    } else {
      arb_set_fmpq(shift.v, width.v, 64);
      arb_mul_2exp_si(shift.v, shift.v, -16);
    }
    arb_mul_si(shift.v, shift.v, i + 1, 64);
    arb_div_si(shift.v, shift.v, n + 1, 64);
    arb_get_mid_arb(shift.v, shift.v);
    arb_add(acb_realref(start.v + i), acb_realref(start.v + i), shift.v, seed_prec);
    arb_add(acb_imagref(start.v + i), acb_imagref(start.v + i), shift.v, seed_prec);
    acb_get_mid(start.v + i, start.v + i);
  }
  _acb_vec_set(seeds.v, start.v, n);
  Interval re, im;
  Acb value;
  // Each precision starts from the disks of the one before, and when they
  // do not isolate the roots, once more from the boxes' own seeds. Either
  // can be the poorer start: a precision below what the coefficients need
  // (a term 1e-3400 beside ones of size 1 spreads them over 11,000 bits)
  // leaves a near pair's disks far off, and from there the iteration makes
  // only slow linear progress at every later precision; elsewhere the
  // disks of the precision before are the nearer start.
  for (slong prec = first; prec <= max_prec; prec *= 2) {
    slong isolated = acb_poly_find_roots(disks.v, exact.v, seeds.v, 0, prec);
    bool finite = true;
    for (slong i = 0; i < n; ++i) finite = finite && acb_is_finite(disks.v + i);
    if ((isolated < n || !finite) && prec > first) {
      isolated = acb_poly_find_roots(disks.v, exact.v, start.v, 0, prec);
      finite = true;
      for (slong i = 0; i < n; ++i) finite = finite && acb_is_finite(disks.v + i);
    }
    if (finite) {
      for (slong i = 0; i < n; ++i) acb_get_mid(seeds.v + i, disks.v + i);
    } else {
      _acb_vec_set(seeds.v, start.v, n);
    }
    if (isolated < n || !finite) continue;
    bool decided = true;
    for (slong i = 0; i < n && decided; ++i) {
      const Box& box = boxes[i];
      if (IsPoint(box.re) || IsPoint(box.im)) continue;
      Holding h;
      h.roots = 0;
      for (slong j = 0; j < n && decided; ++j) {
        Ends(acb_realref(disks.v + j), re);
        Ends(acb_imagref(disks.v + j), im);
        const Place x = Where(re, box.re);
        const Place y = Where(im, box.im);
        if (x == Place::kApart || y == Place::kApart) continue;
        Place place = x == Place::kInside && y == Place::kInside ? Place::kInside
                                                                 : Place::kUndecided;
        if (place == Place::kUndecided && prec >= 256) place = AcrossEdge(g.v, re, im, box);
        if (place == Place::kUndecided) decided = false;
        if (place != Place::kInside) continue;
        ++h.roots;
        // The disk's one root is a root of exactly one factor: the one
        // that does not stay away from zero on the disk.
        slong vanishing = 0;
        for (slong k = 0; k < factors->num; ++k) {
          arb_fmpz_poly_evaluate_acb(value.v, factors->p + k, disks.v + j, prec);
          if (acb_contains_zero(value.v)) h.factor = k, ++vanishing;
        }
        if (vanishing != 1) decided = false;
      }
      holding[static_cast<std::size_t>(i)] = h;
    }
    if (decided) return holding;
  }
  for (Holding& h : holding) h = Holding();
  return holding;
}

}  // namespace exact_check
