// Digits on demand: the disks narrowed, doubling the working precision,
// until every part rounds alike at every point of its disk. A part that is
// a rational on a rounding boundary (or 0) never does; it is recognised
// exactly once the disk is far narrower than the digits asked for.

#include <algorithm>
#include <cstdlib>

#include "forms.h"
#include "refine.h"

namespace exact {
namespace forms {
namespace {

// The rational nearest the ball's midpoint among the rounding boundaries
// at `digits` digits (k + 1/2 units of the last digit), or 0 for a ball
// holding 0: the one value a part could equal and still not round.
void Boundary(const arb_t x, int digits, fmpq_t out) {
  if (arb_contains_zero(x)) {
    fmpq_zero(out);
    return;
  }
  Arb y, power;
  const slong prec = arb_rel_accuracy_bits(x) + 16;
  arb_abs(y.v, x);
  arb_log_base_ui(power.v, y.v, 10, 64);
  arf_t e;
  arf_init(e);
  arf_floor(e, arb_midref(power.v));
  const slong e10 = arf_get_si(e, ARF_RND_FLOOR);
  arf_clear(e);
  const slong s = digits - 1 - e10;
  // y = |mid| * 10^s; boundary (floor(y) + 1/2) / 10^s.
  Z m, ten;
  arb_set_arf(y.v, arb_midref(x));
  arb_abs(y.v, y.v);
  if (s >= 0) {
    fmpz_ui_pow_ui(ten.v, 10, static_cast<ulong>(s));
    arb_mul_fmpz(y.v, y.v, ten.v, prec + 64);
  } else {
    fmpz_ui_pow_ui(ten.v, 10, static_cast<ulong>(-s));
    arb_div_fmpz(y.v, y.v, ten.v, prec + 64);
  }
  arf_get_fmpz(m.v, arb_midref(y.v), ARF_RND_FLOOR);
  fmpz_mul_ui(m.v, m.v, 2);
  fmpz_add_ui(m.v, m.v, 1);
  if (arf_sgn(arb_midref(x)) < 0) fmpz_neg(m.v, m.v);
  Z den;
  fmpz_set_ui(den.v, 2);
  if (s >= 0) {
    fmpz_mul(den.v, den.v, ten.v);
  } else {
    fmpz_mul(m.v, m.v, ten.v);
  }
  fmpq_set_fmpz_frac(out, m.v, den.v);
}

// One part: true when decided (out set).
bool RoundPart(const Source& source, const fmpz_poly_t g, std::size_t i, bool imag, int digits,
               bool look_for_exact, Decimal& out) {
  const SourceRoot& root = source.roots[i];
  if (imag ? root.im_exact : root.re_exact) {
    RoundRationalTo(imag ? root.im.v : root.re.v, digits, out);
    return true;
  }
  const arb_struct* ball = imag ? acb_imagref(root.disk.v) : acb_realref(root.disk.v);
  if (!arb_contains_zero(ball) && RoundBallTo(ball, digits, out)) return true;
  if (!look_for_exact) return false;
  Q t;
  Boundary(ball, digits, t.v);
  if (!PartIsExactly(source, g, i, imag, t.v)) return false;
  RoundRationalTo(t.v, digits, out);
  return true;
}

}  // namespace
}  // namespace forms

std::vector<RoundedRoot> RoundRoots(const Result& result, int digits) {
  using namespace forms;
  std::vector<RoundedRoot> out;
  if (digits < 1 || digits > kMaxDigitsOnDemand) return out;
  Source source;
  if (!ReadSource(result, source)) return out;
  out.resize(source.roots.size());
  bool all_certified = result.status == Status::kCertified;
  ZPoly g;
  if (all_certified) SquarefreePart(source, g);
  // The budget: the bits the digits need, twice, plus what the
  // coefficients' size can cost in cancellation; beyond it a part is not
  // certified.
  const slong need = static_cast<slong>(digits) * 3322 / 1000 + 64;
  const slong coefficient_bits = std::labs(fmpz_poly_max_bits(source.equation.v));
  const slong max_prec = 4 * need + 8 * coefficient_bits + 1024;
  std::vector<char> done(out.size(), 0);
  slong prec = 64;
  for (;;) {
    bool all_done = true;
    const bool look = prec >= 2 * need;
    for (std::size_t i = 0; i < out.size(); ++i) {
      if (done[i]) continue;
      const bool re = RoundPart(source, g.v, i, false, digits, look && all_certified, out[i].re);
      const bool im = RoundPart(source, g.v, i, true, digits, look && all_certified, out[i].im);
      if (re && im && source.roots[i].certified) {
        done[i] = 1;
        out[i].certified = true;
      } else {
        all_done = false;
      }
    }
    if (all_done || !all_certified || prec >= max_prec) break;
    prec = std::min(std::max(prec * 2, need), max_prec);
    RefineOnce(source, g.v, prec);
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (done[i]) continue;
    // Undecided: the midpoints' rounding, not certified.
    const SourceRoot& root = source.roots[i];
    Arb mid;
    if (!root.re_exact) {
      arb_get_mid_arb(mid.v, acb_realref(root.disk.v));
      RoundBallTo(mid.v, digits, out[i].re);
    }
    if (!root.im_exact) {
      arb_get_mid_arb(mid.v, acb_imagref(root.disk.v));
      RoundBallTo(mid.v, digits, out[i].im);
    }
  }
  return out;
}

}  // namespace exact
