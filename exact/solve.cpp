// Root isolation of the equation as typed.
//
// The coefficient texts become one integer polynomial (denominators
// cleared, content removed, the roots at zero split off). Its roots are
// first tried directly: seeds from Aberth's iteration in extended
// precision, a few Durand-Kerner steps in ball arithmetic and a validation
// that gives one disjoint disk per root. Disjoint disks for every root
// prove the roots simple, so the common case needs no factorization. Only
// when that fails is the polynomial split into squarefree factors (exact
// multiplicities), and then the precision doubles, counting the work of
// each step against the budget, until every part rounds to one 17-digit
// decimal.
//
// The steps have a file each: start_points.cpp, refine.cpp, validate.cpp and
// clusters.cpp for one factor (isolator.cpp drives them), factors.cpp
// for the shifts and splits; result.cpp answers from the balls a result
// keeps. This file reads the texts and orders the roots.

#include <algorithm>
#include <limits>
#include <memory>

#include "fast_path.h"
#include "internal.h"

namespace exact {

using detail::AddRational;
using detail::Arb;
using detail::CompareMid;
using detail::Context;
using detail::DecimalNumber;
using detail::Factor;
using detail::Fmpz;
using detail::Found;
using detail::kDigits;
using detail::Kind;
using detail::kMaxDigits;
using detail::Known;
using detail::Map;
using detail::Meter;
using detail::Poly;
using detail::RootParts;
using detail::SolveFactor;
using detail::State;

Result Solve(const std::array<std::string, 5>& texts, const std::string& separator,
             const Budget& budget) {
  Result result;
  if (detail::FastSolve(texts, separator, budget, result)) return result;
  std::array<DecimalNumber, 5> numbers;
  for (int i = 0; i < 5; ++i) {
    if (!detail::ReadDecimal(texts[i], separator, numbers[i])) return result;
  }
  // numbers[0] is the coefficient of x^4.
  int degree = -1;
  for (int i = 0; i < 5; ++i) {
    if (!numbers[i].digits.empty()) {
      degree = 4 - i;
      break;
    }
  }
  if (degree < 0) {
    result.status = Status::kAll;
    return result;
  }
  result.degree = degree;
  if (degree == 0) return result;

  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  for (const DecimalNumber& n : numbers) {
    if (n.digits.empty()) continue;
    low = std::min(low, n.scale);
    high = std::max(high, n.scale + static_cast<std::int64_t>(n.digits.size()));
  }
  if (high - low > kMaxDigits) {
    result.status = Status::kUncertified;
    result.too_large = true;
    return result;
  }

  Poly f;
  Fmpz c, p;
  for (int i = 0; i < 5; ++i) {
    const DecimalNumber& n = numbers[i];
    if (n.digits.empty()) continue;
    fmpz_set_str(c, n.digits.c_str(), 10);
    fmpz_ui_pow_ui(p, 10, static_cast<ulong>(n.scale - low));
    fmpz_mul(c, c, p);
    if (n.negative) fmpz_neg(c, c);
    fmpz_poly_set_coeff_fmpz(f.v, 4 - i, c);
  }
  fmpz_poly_primitive_part(f.v, f.v);
  Poly equation;
  fmpz_poly_set(equation.v, f.v);

  Meter meter(budget);
  std::vector<Found> found;
  slong zeros = 0;
  while (fmpz_is_zero(f.v->coeffs + zeros)) ++zeros;
  if (zeros > 0) {
    Fmpz zero, one;
    fmpz_one(one);
    AddRational(zero, one, static_cast<int>(zeros), found);
    fmpz_poly_shift_right(f.v, f.v, zeros);
  }
  bool imaginary_pairs = true;
  {
    // The even and odd parts E(u) and O(u), f(x) = E(x^2) + x O(x^2): a
    // root +-b i makes both vanish at u = -b^2.
    Poly even, odd, common;
    for (slong i = 0; i <= fmpz_poly_degree(f.v); ++i) {
      fmpz_poly_set_coeff_fmpz(i % 2 == 0 ? even.v : odd.v, i / 2, f.v->coeffs + i);
    }
    if (!fmpz_poly_is_zero(even.v) && !fmpz_poly_is_zero(odd.v)) {
      fmpz_poly_gcd(common.v, even.v, odd.v);
      imaginary_pairs = fmpz_poly_degree(common.v) >= 1;
    }
  }
  bool certified = true;
  if (fmpz_poly_degree(f.v) >= 1) {
    const Map identity;
    Context context{budget, meter, imaginary_pairs, found};
    const std::size_t kept = found.size();  // the roots at zero
    for (int round = 0;; ++round) {
      certified = SolveFactor(Factor{f.v, 1, Known::kNothing, identity}, context);
      if (!certified) break;
      // Roots of different factors are each isolated from their own
      // factor's roots only, and a factor's own roots may be only just
      // apart: two that lie closer than a few times their balls' width
      // are solved again to the accuracy that sets them apart.
      const slong bits = detail::SeparatingBits(found);
      if (bits == 0) break;
      if (round == 6 || meter.Exhausted()) {
        certified = false;
        detail::Unseparated(found);
        break;
      }
      // Fourfold each time: an estimate from balls that met may fall short.
      context.min_bits = std::max(bits, 4 * context.min_bits);
      found.resize(kept);
      context.sources = 0;
    }
  }

  // Real roots ascending, then the pairs by real part, the upper root of
  // each pair first.
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Found& x = found[a];
    const Found& y = found[b];
    const bool x_real = x.kind == Kind::kReal, y_real = y.kind == Kind::kReal;
    if (x_real != y_real) return x_real;
    const int re = CompareMid(x.parts.re.ball, y.parts.re.ball);
    if (x_real) return re < 0;
    // Two pairs whose real parts are not told apart (equal ones, one of
    // them known exactly and the other a ball about it) go by the
    // imaginary part, as equal real parts do.
    if (re != 0 && !arb_overlaps(x.parts.re.ball, y.parts.re.ball)) return re < 0;
    Arb ax, ay;
    arb_abs(ax, x.parts.im.ball);
    arb_abs(ay, y.parts.im.ball);
    const int im = CompareMid(ax, ay);
    if (im != 0) return im < 0;
    return x.kind == Kind::kUpper && y.kind == Kind::kLower;
  });

  auto state = std::make_shared<State>();
  fmpz_poly_swap(state->equation.v, equation.v);
  state->roots.reserve(found.size());
  for (std::size_t i : order) {
    Found& f_i = found[i];
    ExactRoot root;
    root.multiplicity = f_i.multiplicity;
    if (f_i.multiplicity > 1) state->simple = false;
    bool re_ok = f_i.re_rounded, im_ok = f_i.im_rounded;
    if (re_ok) {
      root.re17 = std::move(f_i.re17);
    } else {
      re_ok = f_i.parts.re.Round(kDigits, root.re17);
    }
    if (im_ok) {
      root.im17 = std::move(f_i.im17);
    } else {
      im_ok = f_i.parts.im.Round(kDigits, root.im17);
    }
    root.certified = f_i.certified && re_ok && im_ok;
    if (!root.certified) certified = false;
    result.roots.push_back(std::move(root));
    state->roots.push_back(std::move(f_i.parts));
  }
  bool in_range = true;
  for (const RootParts& root : state->roots) {
    for (const arb_struct* part : {root.re.ball.v, root.im.ball.v}) {
      const arf_struct* mid = arb_midref(part);
      if (!arf_is_zero(mid) && (!arf_is_finite(mid) || arf_cmpabs_2exp_si(mid, 1000) >= 0 ||
                                arf_cmpabs_2exp_si(mid, -1000) <= 0)) {
        in_range = false;
      }
    }
  }
  if (in_range) {
    for (const RootParts& root : state->roots) {
      state->approx.emplace_back(detail::ToLongDouble(arb_midref(root.re.ball)),
                                 detail::ToLongDouble(arb_midref(root.im.ball)));
    }
  }
  result.status = certified ? Status::kCertified : Status::kUncertified;
  state->work = meter.Used();
  result.work = meter.Used();
  result.state = std::move(state);
  return result;
}

}  // namespace exact
