// The nearest-root error of a point for a result of the fast path, decided
// in floating point where that is sure, without balls.
//
// From the Newton step of each root (fast_nearest_step.cpp) the error
// |z - w| / |z| is known to about 2^-90 of itself, and its correct
// rounding c is sure when the squares of the two midpoints about c bracket
// |z - w|^2 / |z|^2 by more than every bound. Anything closer (a point on
// or inside the root's enclosure, an exact tie, a second root about as
// near, extreme exponents) answers false and is left to the balls
// (result.cpp), so the double is the same.

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fast_nearest_point.h"
#include "fast_path.h"
#include "internal.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// Slack for a bound summed in double arithmetic from a few nonnegative
// terms, each rounded to nearest.
constexpr double kSlack = 1 + 0x1p-40;

// hi + lo + delta - w, the step's start moved by the Newton step, less
// the point, as a double-double, its error added to *bound: three exact
// two-sums, then their errors (each at most 2^-53 of a sum near the
// result, or exact: hi - w mostly is) summed in doubles.
DD Difference(DD centre, double delta, double w, double& bound) {
  const DD a = TwoSum(centre.hi, -w);
  const DD b = TwoSum(a.hi, centre.lo);
  const DD c = TwoSum(b.hi, delta);
  const double errors = std::fabs(a.lo) + std::fabs(b.lo) + std::fabs(c.lo);
  bound += 0x1p-51 * errors;
  return TwoSum(c.hi, (a.lo + b.lo) + c.lo);
}

bool InRange(double v) { return v == 0 || (std::fabs(v) > 0x1p-450 && std::fabs(v) < 0x1p450); }

// Whether (c + h)^2 D - N, h = +-half an ulp, is surely of the sign s, for
// N = |d|^2 within a relative 3 nrel and D within 3 drel.
bool Beyond(double c, double h, DD square, double drel, DD n, double nrel, int s) {
  // c^2, 2 c h and h^2 are exact (h a power of two); their sum within
  // 3 u^2 + 13 u^3 of itself.
  const DD u = Add(TwoProd(c, c), TwoSum(2 * c * h, h * h));
  const double rest = 0x1p-102 * AbsUp(u);
  const DD m = Mul(u, square);
  const DD t = s > 0 ? Sub(m, n) : Sub(n, m);
  const double sm = AbsUp(m), sn = AbsUp(n), sd = AbsUp(square);
  const double margin =
      ((AbsUp(u) + rest) * sd * 3 * drel + rest * sd + 0x1p-100 * (sm + sn) + 3 * nrel * sn) * kSlack;
  return t.hi > 0 && AbsDown(t) > margin;
}

}  // namespace

bool FastNearest(const State* state, double re, double im, Nearest& out) {
  if (state == nullptr || !state->fast) return false;
  Origin* origin = state->fast.get();
  if (origin->disks.empty() || origin->disks.size() > 4 || !InRange(re) || !InRange(im)) return false;
  if (std::fegetround() != FE_TONEAREST) return false;
  const std::vector<Disk>& disks = origin->disks;
  // The nearest disk, by squared distances from the centres' leading parts;
  // sure when each other root is more than twice as far, give or take
  // 2^-20 of the sizes (the centres err by far less than that), or is the
  // mirror image of the nearest seen from the real axis, exactly as near
  // (the first of the two is the answer).
  std::size_t near = 0;
  double best = HUGE_VAL, scale = std::fabs(re) + std::fabs(im);
  double squares[4];
  for (std::size_t j = 0; j < disks.size(); ++j) {
    const double dx = disks[j].re.hi - re, dy = disks[j].im.hi - im;
    squares[j] = dx * dx + dy * dy;
    if (squares[j] < best) {
      best = squares[j];
      near = j;
    }
    scale = std::max(scale, std::fabs(disks[j].re.hi) + std::fabs(disks[j].im.hi));
  }
  const double slack = 0x1p-40 * scale * scale;
  for (std::size_t j = 0; j < disks.size(); ++j) {
    if (j == near) continue;
    const bool mirror = im == 0 && disks[j].im.hi == -disks[near].im.hi && disks[j].im.hi != 0 &&
                        disks[j].im.lo == -disks[near].im.lo && disks[j].re.hi == disks[near].re.hi &&
                        disks[j].re.lo == disks[near].re.lo;
    if (mirror) continue;
    if (!(squares[j] >= 4 * best + slack)) return false;
  }
  std::call_once(origin->step_once, [origin] { origin->steps = MakeSteps(*origin); });
  const RootStep& step = origin->steps->roots[near];
  if (!step.valid) return false;
  // d = z - w, within dbound of dr + i di.
  double dbound = step.rho;
  const DD dr = Difference(step.re, step.delta_re, re, dbound);
  const DD di = Difference(step.im, step.delta_im, im, dbound);
  if (!InRange(dr.hi) || !InRange(di.hi) || (dr.hi == 0 && di.hi == 0)) return false;
  const DD n = Add(Mul(dr, dr), Mul(di, di));
  const double size = std::sqrt(n.hi) * (1 - 0x1p-50);
  const double nrel = (2 * dbound * kSlack / size + 0x1p-99) * kSlack;
  if (!(nrel < 0x1p-20)) return false;
  const DD one{1, 0};
  const DD square = step.zero ? one : step.square;
  const double drel = step.zero ? 0 : step.square_rel;
  // The candidate: sqrt(N / D) in doubles, then one Newton step with the
  // residual N - c^2 D in double-double, so c is the error rounded to
  // nearest unless the error lies very near a midpoint (the test below
  // tells).
  const double c0 = std::sqrt(n.hi / square.hi);
  const DD residual = Sub(n, Mul(TwoProd(c0, c0), square));
  const double c = c0 + residual.hi / (2 * c0 * square.hi);
  if (!(c > 0x1p-400 && c < 0x1p400)) return false;
  // The doubles next to c, positive and normal, from its bits.
  std::uint64_t bits;
  std::memcpy(&bits, &c, sizeof bits);
  const std::uint64_t above_bits = bits + 1, below_bits = bits - 1;
  double above, below;
  std::memcpy(&above, &above_bits, sizeof above);
  std::memcpy(&below, &below_bits, sizeof below);
  const double up = (above - c) / 2;
  const double down = (c - below) / 2;
  if (!Beyond(c, up, square, drel, n, nrel, +1) || !Beyond(c, -down, square, drel, n, nrel, -1)) return false;
  out.index = static_cast<std::ptrdiff_t>(near);
  out.error = c;
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
