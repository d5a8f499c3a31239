#include "source.h"

#include "../fast_path.h"
#include "../internal.h"

namespace exact {
namespace forms {

bool ReadSource(const Result& result, Source& out) {
  // A result of the fast path answers from its own disks, made into balls
  // for the nearest root; its equation is the typed one times a power of
  // ten, so its primitive part is the Arb path's.
  const detail::State* state = detail::Nearing(result.state.get());
  if (state == nullptr || state->roots.size() != result.roots.size()) return false;
  fmpz_poly_primitive_part(out.equation.v, state->equation.v);
  out.roots.clear();
  out.roots.resize(state->roots.size());
  for (std::size_t i = 0; i < state->roots.size(); ++i) {
    const detail::RootParts& parts = state->roots[i];
    SourceRoot& root = out.roots[i];
    arb_set(acb_realref(root.disk.v), parts.re.ball);
    arb_set(acb_imagref(root.disk.v), parts.im.ball);
    root.multiplicity = result.roots[i].multiplicity;
    root.certified = result.roots[i].certified;
    root.re_exact = parts.re.is_exact;
    root.im_exact = parts.im.is_exact;
    if (root.re_exact) fmpq_set(root.re.v, parts.re.value);
    if (root.im_exact) fmpq_set(root.im.v, parts.im.value);
  }
  return true;
}

bool ReadFastDisks(const Result& result, Source& out) {
  const detail::State* state = result.state.get();
  if (state == nullptr || !state->fast) return false;
  const detail::fast::Origin& origin = *state->fast;
  if (origin.disks.size() != result.roots.size()) return false;
  fmpz_poly_zero(out.equation.v);
  Z a;
  for (int i = 0; i < 5; ++i) {
    const detail::fast::Coefficients::Exact& e = origin.exact[i];
    if (e.m == 0) continue;
    fmpz_ui_pow_ui(a.v, 10, static_cast<ulong>(e.power));
    fmpz_mul_ui(a.v, a.v, e.m);
    if (e.negative) fmpz_neg(a.v, a.v);
    fmpz_poly_set_coeff_fmpz(out.equation.v, i, a.v);
  }
  fmpz_poly_primitive_part(out.equation.v, out.equation.v);
  out.roots.clear();
  out.roots.resize(origin.disks.size());
  Arf hi, lo;
  for (std::size_t j = 0; j < origin.disks.size(); ++j) {
    const detail::fast::Disk& disk = origin.disks[j];
    SourceRoot& root = out.roots[j];
    root.multiplicity = result.roots[j].multiplicity;
    root.certified = result.roots[j].certified;
    root.im_exact = disk.im.hi == 0;
    root.re_exact = disk.rad == 0;  // the root at zero
    if (root.re_exact) continue;
    // mid = hi + lo exactly, the radius rounded up.
    for (int part = 0; part < (root.im_exact ? 1 : 2); ++part) {
      const detail::fast::DD& mid = part == 0 ? disk.re : disk.im;
      arb_struct* ball = part == 0 ? acb_realref(root.disk.v) : acb_imagref(root.disk.v);
      arf_set_d(hi.v, mid.hi);
      arf_set_d(lo.v, mid.lo);
      arf_add(arb_midref(ball), hi.v, lo.v, ARF_PREC_EXACT, ARF_RND_DOWN);
      mag_set_d(arb_radref(ball), disk.rad);
    }
  }
  return true;
}

bool RoundBallTo(const arb_t x, int digits, Decimal& out) { return detail::RoundBall(x, digits, out); }

void RoundRationalTo(const fmpq_t q, int digits, Decimal& out) {
  detail::RoundRational(q, digits, out);
}

}  // namespace forms
}  // namespace exact
