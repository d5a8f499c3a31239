// Roots are found apart from each other as published: each factor's
// validation proves its own disks disjoint, not those of another factor's
// roots nearby ((x - a)^2 (x^2 - 2) with a = sqrt(2) to 40 digits), and
// not by the margin the written intervals need. Here two roots whose
// balls may still meet ask for the accuracy that parts them; an exact part
// is rounded again to it at once.

#include <algorithm>
#include <cmath>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// Whether two balls may meet as published: not proved apart with the
// margin their written intervals need. A "meet" that is none costs a
// re-solve only.
bool MayMeet(const arb_t a, const arb_t b) { return !ApartAsWritten(a, b); }

// Two roots of one factor too: its validation proves their disks apart,
// but only just apart is not enough once each is written as an interval a
// little wider (x^2 (x + 2)^2 - 4e-70, roots -2 +- 1e-35, came out with
// balls 1e-35 wide whose intervals met).
bool Meet(const Found& a, const Found& b) {
  return MayMeet(a.parts.re.ball, b.parts.re.ball) && MayMeet(a.parts.im.ball, b.parts.im.ball);
}

// The bits that make both balls narrower than a quarter of the distance
// of their midpoints, against the roots' size, and at least twice their
// present accuracy.
slong BitsApart(const Found& a, const Found& b) {
  Arf dre, dim, size, t;
  arf_sub(dre, arb_midref(a.parts.re.ball), arb_midref(b.parts.re.ball), 64, ARF_RND_DOWN);
  arf_sub(dim, arb_midref(a.parts.im.ball), arb_midref(b.parts.im.ball), 64, ARF_RND_DOWN);
  arf_abs(dre, dre);
  arf_abs(dim, dim);
  arf_max(dre, dre, dim);
  for (const Found* f : {&a, &b}) {
    arf_abs(t, arb_midref(f->parts.re.ball));
    arf_max(size, size, t);
    arf_abs(t, arb_midref(f->parts.im.ball));
    arf_max(size, size, t);
  }
  const slong present = std::max<slong>(
      64, std::min(arb_rel_accuracy_bits(a.parts.re.ball), arb_rel_accuracy_bits(b.parts.re.ball)));
  if (arf_is_zero(dre) || arf_is_zero(size) || !arf_is_finite(dre) || !arf_is_finite(size)) {
    return 2 * present;
  }
  // Midpoints of balls that meet tell the distance only when it is wider
  // than the balls: at least twice the present accuracy, then.
  const slong gap = arf_abs_bound_lt_2exp_si(size) - arf_abs_bound_lt_2exp_si(dre);
  return std::max<slong>(gap + 8, 2 * present);
}

// Far more than two distinct rationals of kMaxDigits digits need.
constexpr slong kMaxExactBits = 1L << 16;

bool Exact(const Found& f) { return f.parts.re.is_exact && f.parts.im.is_exact; }

void Sharpen(Part& part, slong bits) {
  if (part.is_exact) {
    arb_set_fmpq(part.ball, part.value, std::max<slong>(kExactBallPrec, bits + 64));
  }
}

}  // namespace

slong SeparatingBits(std::vector<Found>& found) {
  slong bits = 0;
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      if (!Meet(found[i], found[j])) continue;
      // An exact part first as accurate as the other balls, so that its
      // own rounding does not pass for the distance.
      slong accuracy = kExactBallPrec;
      for (Found* f : {&found[i], &found[j]}) {
        for (const Part* part : {&f->parts.re, &f->parts.im}) {
          if (!part->is_exact) accuracy = std::max(accuracy, arb_rel_accuracy_bits(part->ball));
        }
      }
      for (Found* f : {&found[i], &found[j]}) {
        Sharpen(f->parts.re, accuracy);
        Sharpen(f->parts.im, accuracy);
      }
      if (!Meet(found[i], found[j])) continue;
      slong need = BitsApart(found[i], found[j]);
      for (;;) {
        for (Found* f : {&found[i], &found[j]}) {
          Sharpen(f->parts.re, need);
          Sharpen(f->parts.im, need);
        }
        // Two exact roots are distinct rationals: rounded finer until
        // their balls part.
        if (!Meet(found[i], found[j]) || !Exact(found[i]) || !Exact(found[j]) ||
            need > kMaxExactBits) {
          break;
        }
        need *= 2;
      }
      if (Meet(found[i], found[j])) bits = std::max(bits, need);
    }
  }
  return bits;
}

void Unseparated(std::vector<Found>& found) {
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (std::size_t j = i + 1; j < found.size(); ++j) {
      if (Meet(found[i], found[j])) found[i].certified = found[j].certified = false;
    }
  }
}

}  // namespace detail
}  // namespace exact
