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

bool RoundBallTo(const arb_t x, int digits, Decimal& out) { return detail::RoundBall(x, digits, out); }

void RoundRationalTo(const fmpq_t q, int digits, Decimal& out) {
  detail::RoundRational(q, digits, out);
}

}  // namespace forms
}  // namespace exact
