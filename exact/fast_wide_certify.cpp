// The disks of the double-double route (fast_certify.cpp), with each
// residual p(z_j) a ball on the exact coefficients. There the coefficients'
// own rounding, 2^-100 of the largest term, bounds every residual; beside a
// root 1e-8 away that is 2^-73 of the root and about 2^-46 of a pair's
// imaginary part 1e-8 of it, too coarse for its 17 digits. At 128 bits the
// residual's bound falls to 2^-128 of the largest term, and everything else
// in a radius, the lead and the distances, is needed to a few bits only:
// it stays in double arithmetic, each rounding taken against the claim.
// A root far from the others keeps the double-double bound, which is
// narrow enough for it.

#include <algorithm>
#include <array>
#include <cmath>

#include "fast_eval.h"
#include "fast_wide.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

using Complex = std::complex<double>;

// A factor that covers the relative rounding of a handful of double
// operations on positive values.
constexpr double kUp = 1 + 0x1p-45;

void SetExact(arf_t out, DD v) {
  Arf lo;
  arf_set_d(out, v.hi);
  arf_set_d(lo, v.lo);
  arf_add(out, out, lo, ARF_PREC_EXACT, ARF_RND_DOWN);
}

// 5^k for k <= 27, the powers of five that fit a word: 10^k is taken as
// 5^k 2^k, without a table of long integers shared between threads.
constexpr int kWordPower = 27;
constexpr std::array<ulong, kWordPower + 1> kPowersOfFive = [] {
  std::array<ulong, kWordPower + 1> t{};
  t[0] = 1;
  for (int k = 1; k <= kWordPower; ++k) t[k] = t[k - 1] * 5;
  return t;
}();

}  // namespace

void TypedPolynomial(const Coefficients& c, fmpz_poly_t f) {
  fmpz_poly_zero(f);
  Fmpz m;
  for (int i = c.typed_degree; i >= 0; --i) {
    const Coefficients::Exact& e = c.exact[i];
    if (e.m == 0) continue;
    fmpz_set_ui(m, e.m);
    for (int k = e.power; k > 0; k -= kWordPower) fmpz_mul_ui(m, m, kPowersOfFive[std::min(k, kWordPower)]);
    fmpz_mul_2exp(m, m, static_cast<ulong>(e.power));
    if (e.negative) fmpz_neg(m, m);
    fmpz_poly_set_coeff_fmpz(f, i, m);
  }
}

ExactCoefficients::ExactCoefficients(const Coefficients& c) : degree(c.degree), a(_arb_vec_init(c.degree + 1)) {
  TypedPolynomial(c, f);
  fmpz_poly_shift_right(f, f, c.zeros);
  for (int i = 0; i <= degree; ++i) arb_set_fmpz(a + i, f->coeffs + i);
}

ExactCoefficients::~ExactCoefficients() { _arb_vec_clear(a, degree + 1); }

bool CertifyExact(const ExactCoefficients& f, const Coefficients& c, const Approximation& z, slong prec,
                  double r[4], Complex w[4]) {
  const int n = c.degree;
  if (f.degree != n || z.real + 2 * z.pairs != n) return false;
  DD x[4], y[4];
  double distance[4][4];
  const bool apart = AllPoints(z, x, y, distance);
  const int shown = z.real + z.pairs;
  const double lead = AbsDown(c.a[n]) * (1 - kCoefficientError);
  double radius[4];
  bool finite = true;
  Acb s;
  Arf px, py;
  Mag bound, part;
  for (int j = 0; j < shown; ++j) {
    // The correction in doubles: the lower roots' differences are the
    // points n - 1 ... shown onwards.
    Complex below_z = c.a[n].hi;
    double below = lead;
    for (int k = 0; k < n; ++k) {
      if (k == j) continue;
      below *= distance[j][k];
      below_z *= Complex(Sub(x[j], x[k]).hi, Sub(y[j], y[k]).hi);
    }
    // The double-double residual and its bound first: a root far from
    // the others (all but the near ones) rounds with that disk, well under
    // 2^-66 of each of its parts.
    double value;
    Complex value_z;
    if (j < z.real) {
      DD p;
      EvaluateReal(c, x[j], p, value);
      value += AbsUp(p);
      value_z = p.hi;
    } else {
      DD re, im;
      EvaluateComplex(c, x[j], y[j], re, im, value);
      value += AbsUp(re) + AbsUp(im);
      value_z = Complex(re.hi, im.hi);
    }
    const double size = j < z.real ? AbsDown(x[j]) : std::fmin(AbsDown(x[j]), AbsDown(y[j]));
    if (!(n * value / below * kUp < 0x1p-66 * size)) {
      // Horner's rule in balls; a real point's value is real.
      SetExact(px, x[j]);
      SetExact(py, y[j]);
      acb_set_arb(s, f.a + n);
      for (int i = n - 1; i >= 0; --i) {
        if (j < z.real) {
          arb_mul_arf(acb_realref(s), acb_realref(s), px, prec);
        } else {
          Acb point;
          arb_set_arf(acb_realref(point), px);
          arb_set_arf(acb_imagref(point), py);
          acb_mul(s, s, point, prec);
        }
        arb_add(acb_realref(s), acb_realref(s), f.a + i, prec);
      }
      arb_get_mag(bound, acb_realref(s));
      arb_get_mag(part, acb_imagref(s));
      mag_add(bound, bound, part);
      value = mag_get_d(bound);  // rounded up
      value_z = Complex(arf_get_d(arb_midref(acb_realref(s)), ARF_RND_NEAR),
                        arf_get_d(arb_midref(acb_imagref(s)), ARF_RND_NEAR));
    }
    w[j] = value_z / below_z;
    if (!std::isfinite(w[j].real()) || !std::isfinite(w[j].imag())) {
      w[j] = 0;
      finite = false;
    }
    if (j < z.real) w[j].imag(0);
    // Kept off the subnormal range, where a rounding is no longer within
    // a relative 2^-53.
    radius[j] = std::fmax(n * value / below * kUp, 0x1p-960);
    if (!std::isfinite(radius[j]) || !(below > 0)) finite = false;
  }
  if (!apart || !finite) return false;
  return DisksApart(z, distance, y, radius, r);
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
