// The fast path's steps in turn, and the result they fill.
//
// A result of it holds what the Arb path's would: the status, the degree,
// the roots' 17-digit parts (the correct rounding of each, decided from
// the proved disks), multiplicity one each (the roots at zero exact, with
// theirs), in the same order. NearestRoot answers from the disks
// (fast_nearest.cpp): its answer depends on the roots alone. The balls
// behind Round at other digits and EnclosureOf are the Arb path's own,
// made on the first call that needs them, since the texts those give
// depend on the Arb path's enclosures and not only on the roots.

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <iterator>
#include <utility>

#include "fast_exact.h"
#include "fast_path.h"
#include "fast_wide.h"
#include "internal.h"

namespace exact {
namespace detail {
namespace fast {

bool RoundInterval(DD mid, double rad, Decimal& out) {
  if (fast::RoundInterval17(mid, rad, out)) return true;
  // Wider than 2^-50 of its midpoint, the interval is longer than the
  // step between 17-digit decimals there (at most 10^-16 of it) and holds
  // a point halfway between two of them: not worth the exact test, nor is
  // a narrower one shown longer than the step of its decade.
  if (!(rad <= 0x1p-50 * std::fabs(mid.hi)) || HoldsTie(mid, rad)) return false;
  // Two points of the interval, just inside its ends, that round to
  // distinct decimals show a rounding boundary between them, and so do
  // at the cost of two roundings in double-double what the exact test
  // would spend some 20,000 instructions to refuse. Each point is
  // mid -+ inward within the sum's 3 u^2, which the radius 2^-100 |mid|
  // of its own interval covers.
  const double inward = rad * (1 - 0x1p-20);
  const double own = 0x1p-100 * std::fabs(mid.hi);
  Decimal low, high;
  if (fast::RoundInterval17(Add(mid, FromDouble(-inward)), own, low) &&
      fast::RoundInterval17(Add(mid, FromDouble(inward)), own, high) &&
      !(low.negative == high.negative && low.exponent == high.exponent && low.digits == high.digits)) {
    return false;
  }
  Arb ball;
  Arf hi, lo;
  arf_set_d(hi, mid.hi);
  arf_set_d(lo, mid.lo);
  arf_add(arb_midref(ball.v), hi, lo, ARF_PREC_EXACT, ARF_RND_DOWN);
  mag_set_d(arb_radref(ball.v), rad);  // rounded up
  return RoundBall(ball, kDigits, out);
}

}  // namespace fast

namespace {

using fast::DD;

bool Less(DD a, DD b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

}  // namespace

void fast::SortByReal(const fast::Approximation& z, int* order, int begin, int end) {
  for (int i = begin + 1; i < end; ++i) {
    for (int j = i; j > begin && Less(z.re[order[j]], z.re[order[j - 1]]); --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
}

bool fast::SameDecimal(const Decimal& a, const Decimal& b) {
  return a.negative == b.negative && a.exponent == b.exponent && a.digits == b.digits;
}

// The double-double route; c and z hold how far it came (z.real +
// z.pairs > 0 once the roots were approximated).
bool DoubleDoubleSolve(const std::array<std::string, 5>& texts, const std::string& separator,
                       const Budget& budget, Result& result, fast::Coefficients& c, fast::Approximation& z);

bool FastSolve(const std::array<std::string, 5>& texts, const std::string& separator,
               const Budget& budget, Result& result) {
  const Budget standard;
  if (!budget.fast || budget.max_work < standard.max_work ||
      budget.max_precision < standard.max_precision ||
      !(budget.guard_seconds >= standard.guard_seconds)) {
    return false;
  }
  // The error-free sums and products hold under rounding to nearest only.
  if (std::fegetround() != FE_TONEAREST) return false;
  // The double-double route first; then the exact route (multiple and
  // rational roots, radicals); then the approximations the first did not
  // prove or round, proved again with more bits.
  fast::Coefficients c;
  fast::Approximation z;
  if (DoubleDoubleSolve(texts, separator, budget, result, c, z)) return true;
  // Texts the double-double route read are read again from its exact
  // coefficients, without parsing them.
  if (c.typed_degree > 0) {
    Poly f;
    fast::TypedPolynomial(c, f);
    fmpz_poly_primitive_part(f, f);
    if (fast::ExactSolve(f, texts, separator, budget, result)) return true;
  } else if (fast::ExactSolve(texts, separator, budget, result)) {
    return true;
  }
  // Approximations of no shape: near roots, taken together.
  if (z.real + z.pairs == 0 && !(c.typed_degree > 0 && fast::ApproximateNearRoots(c, z))) return false;
  return fast::WideSolve(texts, separator, budget, c, z, result);
}

bool DoubleDoubleSolve(const std::array<std::string, 5>& texts, const std::string& separator,
                       const Budget& budget, Result& result, fast::Coefficients& c, fast::Approximation& z) {
  if (!fast::ReadCoefficients(texts, separator, c)) return false;
  // Without a shape, z keeps only the iteration's points.
  if (!fast::Approximate(c, z)) return false;
  // Real roots ascending; the pairs by real part, which must be told apart
  // (the Arb path orders pairs with equal real parts by the imaginary one).
  // Where the disks are not proved apart or do not round, near roots may
  // be to blame: once more after polishing them together.
  double r[4];
  int order[4];
  Decimal re17[4], im17[4];
  const auto proved = [&] {
    if (!fast::Certify(c, z, r)) return false;
    for (int j = 0; j < 4; ++j) order[j] = j;
    fast::SortByReal(z, order, 0, z.real);
    fast::SortByReal(z, order, z.real, z.real + z.pairs);
    for (int j = 0; j < z.real + z.pairs; ++j) {
      const int k = order[j];
      if (!fast::RoundInterval(z.re[k], r[k], re17[j])) return false;
      if (k >= z.real && !fast::RoundInterval(z.im[k], r[k], im17[j])) return false;
    }
    return true;
  };
  if (!proved() && !(fast::Refine(c, z) && proved())) return false;
  const int shown = z.real + z.pairs;
  for (int j = z.real + 1; j < shown; ++j) {
    if (fast::SameDecimal(re17[j], re17[j - 1])) return false;
  }

  auto origin = fast::StartResult(fast::Route::kDoubleDouble, texts, separator, budget, c.typed_degree, result);
  result.roots.reserve(static_cast<std::size_t>(c.typed_degree));
  origin->re17.reserve(static_cast<std::size_t>(c.typed_degree));
  origin->im17.reserve(static_cast<std::size_t>(c.typed_degree));
  origin->disks.reserve(static_cast<std::size_t>(c.typed_degree));
  std::copy(std::begin(c.exact), std::end(c.exact), std::begin(origin->exact));
  // The root at zero, exact, among the real roots (whose intervals, rounded
  // to a non-zero decimal, lie off 0).
  int negative = 0;
  while (negative < z.real && re17[negative].negative) ++negative;
  for (int j = 0; j <= shown; ++j) {
    if (j == negative && c.zeros > 0) {
      ExactRoot zero;
      zero.multiplicity = c.zeros;
      zero.certified = true;
      origin->re17.push_back(zero.re17);
      origin->im17.push_back(zero.im17);
      origin->disks.push_back(fast::Disk());
      result.roots.push_back(std::move(zero));
    }
    if (j == shown) break;
    const int copies = j < z.real ? 1 : 2;
    for (int m = 0; m < copies; ++m) {
      ExactRoot root;
      root.re17 = re17[j];
      root.im17 = im17[j];
      if (m == 1) root.im17.negative = true;
      root.certified = true;
      origin->re17.push_back(root.re17);
      origin->im17.push_back(root.im17);
      const int k = order[j];
      fast::Disk disk;
      disk.re = z.re[k];
      if (j >= z.real) disk.im = m == 1 ? fast::Neg(z.im[k]) : z.im[k];
      disk.rad = r[k];
      origin->disks.push_back(disk);
      result.roots.push_back(std::move(root));
    }
  }
  auto state = std::make_shared<State>();
  state->fast = std::move(origin);
  result.state = std::move(state);
  return true;
}

bool TookFastPath(const Result& result) { return result.state && result.state->fast; }

fast::Route RouteOf(const Result& result) {
  return TookFastPath(result) ? result.state->fast->route : fast::Route::kArb;
}

const State* Answering(const State* state) {
  if (state == nullptr || !state->fast) return state;
  fast::Origin& origin = *state->fast;
  std::call_once(origin.once, [&origin] {
    origin.full = Solve(origin.texts, origin.separator, origin.budget);
  });
  return origin.full.state.get();
}

bool FastRound(const State* state, std::size_t i, bool imag, int digits, Decimal& out) {
  if (state == nullptr || !state->fast || digits != kDigits) return false;
  const fast::Origin& origin = *state->fast;
  if (i >= origin.re17.size()) return false;
  out = imag ? origin.im17[i] : origin.re17[i];
  return true;
}

}  // namespace detail
}  // namespace exact
