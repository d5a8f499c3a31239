// The root nearest a point for a result of the fast path, from its own
// disks: they become the balls of a state like the Arb path's, each first
// narrowed by one Newton step on the exact polynomial. A disk of
// double-double accuracy (about 2^-100 of its root) leaves the error of a
// point 2^-52 from the root to some 48 bits, too few to round to a double;
// after the step the roots hold about 250 bits and nearly every error
// rounds at once. The answer is the same function of the equation and the
// point as on the Arb path (nearest.cpp, result.cpp): only the work to
// reach it differs.

#include "fast_path.h"
#include "internal.h"

namespace exact {
namespace detail {
namespace {

void SetBall(arb_t ball, fast::DD mid, double rad) {
  Arf hi, lo;
  arf_set_d(hi, mid.hi);
  arf_set_d(lo, mid.lo);
  arf_add(arb_midref(ball), hi, lo, ARF_PREC_EXACT, ARF_RND_DOWN);
  mag_set_d(arb_radref(ball), rad);  // rounded up
}

std::shared_ptr<const State> DiskState(const fast::Origin& origin) {
  auto state = std::make_shared<State>();
  // The equation as typed, times a power of ten: the same roots.
  int degree = 0;
  for (int i = 0; i < 5; ++i) {
    const fast::Coefficients::Exact& e = origin.exact[i];
    if (e.m == 0) continue;
    Fmpz a;
    fmpz_set_ui(a, 10);
    fmpz_pow_ui(a, a, static_cast<ulong>(e.power));
    fmpz_mul_ui(a, a, e.m);
    if (e.negative) fmpz_neg(a, a);
    fmpz_poly_set_coeff_fmpz(state->equation, i, a);
    degree = i;
  }
  // Only a root at zero can be multiple here: x^2 and more.
  int zeros = 0;
  while (zeros < degree && origin.exact[zeros].m == 0) ++zeros;
  state->simple = zeros <= 1;
  state->roots.resize(origin.disks.size());
  for (std::size_t j = 0; j < origin.disks.size(); ++j) {
    const fast::Disk& disk = origin.disks[j];
    RootParts& root = state->roots[j];
    root.im.is_exact = disk.im.hi == 0;  // a real root (the value stays 0)
    if (disk.rad == 0) {
      root.re.is_exact = true;  // the root at zero
      continue;
    }
    SetBall(root.re.ball, disk.re, disk.rad);
    if (!root.im.is_exact) SetBall(root.im.ball, disk.im, disk.rad);
  }
  // One Newton step on each upper or real root, the lower root of a pair
  // its mirror image.
  Acb z;
  for (std::size_t j = 0; j < state->roots.size(); ++j) {
    RootParts& root = state->roots[j];
    if (root.re.is_exact) continue;
    if (j > 0 && origin.disks[j].im.hi < 0) {
      arb_set(root.re.ball, state->roots[j - 1].re.ball);
      arb_neg(root.im.ball, state->roots[j - 1].im.ball);
      continue;
    }
    arb_set(acb_realref(z), root.re.ball);
    arb_set(acb_imagref(z), root.im.ball);
    Narrow(z, *state, nullptr, kNarrowPrec);
    arb_swap(root.re.ball, acb_realref(z));
    arb_swap(root.im.ball, acb_imagref(z));
  }
  // The disks lie within 2^+-200 or so, well inside the double range.
  state->approx.reserve(state->roots.size());
  for (const RootParts& root : state->roots) {
    state->approx.emplace_back(ToLongDouble(arb_midref(root.re.ball)), ToLongDouble(arb_midref(root.im.ball)));
  }
  return state;
}

}  // namespace

const State* Nearing(const State* state) {
  if (state == nullptr || !state->fast) return state;
  fast::Origin& origin = *state->fast;
  if (origin.route != fast::Route::kDoubleDouble) return Answering(state);
  std::call_once(origin.near_once, [&origin] { origin.near = DiskState(origin); });
  return origin.near.get();
}

}  // namespace detail
}  // namespace exact
