// Durand-Kerner steps in ball arithmetic on the roots of one factor.

#include <algorithm>
#include <cmath>
#include <limits>

#include <acb_poly.h>

#include "internal.h"

namespace exact {
namespace detail {

// Durand-Kerner divides by the differences of the roots: equal seeds
// (a cluster the extended precision cannot split) are moved apart.
void Isolator::Separate() {
  for (slong i = 0; i < d_; ++i) {
    for (slong j = i + 1; j < d_; ++j) {
      if (arf_equal(arb_midref(acb_realref(roots_.v + i)), arb_midref(acb_realref(roots_.v + j))) &&
          arf_equal(arb_midref(acb_imagref(roots_.v + i)), arb_midref(acb_imagref(roots_.v + j)))) {
        Arb t;
        arb_set_d(t, std::ldexp(1.0 + 0.37 * static_cast<double>(j), -40));
        Acb s;
        acb_set_arb(s, t);
        acb_mul_onei(s, s);
        arb_add(acb_realref(s), acb_realref(s), t, 128);
        acb_addmul(roots_.v + j, roots_.v + j, s, 128);
      }
    }
  }
}

void Isolator::Refine(slong prec, int steps) {
  for (int step = 0; step < steps; ++step) {
    if (!context_.meter.Spend(d_, prec)) break;
    _acb_poly_refine_roots_durand_kerner(roots_.v, poly_.v, d_ + 1, prec);
    bool finite = true;
    slong worst = std::numeric_limits<slong>::max();
    for (slong j = 0; j < d_; ++j) {
      acb_srcptr z = roots_.v + j;
      if (!acb_is_finite(z)) {
        finite = false;
        break;
      }
      worst = std::min(worst, acb_rel_accuracy_bits(z));
    }
    if (!finite) {
      Restart();
      continue;
    }
    for (slong j = 0; j < d_; ++j) mag_zero(arb_radref(acb_realref(roots_.v + j))), mag_zero(arb_radref(acb_imagref(roots_.v + j)));
    if (worst > prec - 8) break;
  }
}

// Points on a circle about the roots' geometric mean, at angles that no
// real polynomial's symmetry repeats.
void Isolator::Restart() {
  for (slong j = 0; j < d_; ++j) {
    const double angle = 6.283185307179586 * static_cast<double>(j) / static_cast<double>(d_) + 0.4;
    arb_set_d(acb_realref(roots_.v + j), 0.9 * std::cos(angle));
    arb_set_d(acb_imagref(roots_.v + j), 0.9 * std::sin(angle));
  }
}

}  // namespace detail
}  // namespace exact
