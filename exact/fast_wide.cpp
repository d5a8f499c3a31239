// Simple roots that double-double arithmetic cannot round: a pair whose
// imaginary part is 1e-7 of its real part, roots 1e-8 apart. Most of the
// double-double route's approximations are good enough already, and only
// the coefficients' rounding kept their disks wide: they are proved first
// by the same disks with the near roots' residuals on the exact
// coefficients (fast_wide_certify.cpp). What that leaves is polished by
// Weierstrass (Durand-Kerner) steps at 128 bits and more, then proved as
// there: with
// W_j = p(z_j) / (a_n prod_{k != j} (z_j - z_k)), each disk
// |x - z_j| <= n |W_j| holds a root, and disks pairwise apart hold one
// each. A real polynomial's roots come in conjugate pairs: a disk about a
// real point that holds one root holds a real one, and a disk off the
// axis a non-real one. Here p(z_j) is evaluated on the exact integer
// coefficients in ball arithmetic, so the radius carries every error.

#include <cmath>
#include <utility>

#include "fast_wide.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

constexpr slong kFirstWidePrec = 128;
constexpr slong kMaxWidePrec = 512;
// Proofs at each precision, each after one step but the very first: the
// double-double approximations hold 1e-9 of their root or better where
// this route is taken, each step squares that, and a step costs as much
// as a proof.
constexpr int kTries = 3;
// Weierstrass steps in double-double before the proof in balls: each
// squares the error down to that arithmetic's own, 2^-106 of the root,
// far below what a pair 1e-8 of its real part wide needs.
constexpr int kQuickSteps = 2;
// A pair flatter than this may be a near-double real root.
constexpr double kFlat = 0x1p-10;

// W_j for each root j of z (n roots, the whole set: `real` real ones, then
// each pair's upper and lower root): the correction of a Weierstrass
// step, a ball at prec bits. The points are symmetric about the axis and
// the coefficients real, so a lower root's W is the mirror image of its
// upper one's, which halves the work for the pairs.
void Corrections(const fmpz_poly_t f, const AcbVec& z, slong n, slong real, slong prec, AcbVec& w) {
  Acb v, t;
  for (slong j = 0; j < n; ++j) {
    if (j >= real && (j - real) % 2 == 1) {
      acb_conj(w.v + j, w.v + j - 1);
      continue;
    }
    acb_zero(v);
    for (slong i = n; i >= 0; --i) {
      acb_mul(v, v, z.v + j, prec);
      arb_add_fmpz(acb_realref(v), acb_realref(v), f->coeffs + i, prec);
    }
    acb_set_fmpz(t, f->coeffs + n);
    for (slong k = 0; k < n; ++k) {
      if (k == j) continue;
      Acb diff;
      acb_sub(diff, z.v + j, z.v + k, prec);
      acb_mul(t, t, diff, prec);
    }
    acb_div(w.v + j, v, t, prec);
  }
}

// The proof from the approximations z of the roots of f (degree n, the
// equation without its zeros roots at 0).
bool Prove(const fmpz_poly_t f, slong zeros, slong n, const Approximation& z, int typed_degree,
           const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
           Result& result) {
  // The roots in the order real ones, then each pair's upper and lower.
  AcbVec roots(n), w(n);
  Arf hi, lo;
  auto set = [&](arb_t x, DD v) {
    arf_set_d(hi, v.hi);
    arf_set_d(lo, v.lo);
    arf_add(arb_midref(x), hi, lo, ARF_PREC_EXACT, ARF_RND_DOWN);
    mag_zero(arb_radref(x));
  };
  for (int j = 0; j < z.real; ++j) set(acb_realref(roots.v + j), z.re[j]);
  for (int p = 0; p < z.pairs; ++p) {
    acb_ptr upper = roots.v + z.real + 2 * p;
    set(acb_realref(upper), z.re[z.real + p]);
    set(acb_imagref(upper), z.im[z.real + p]);
    acb_conj(upper + 1, upper);
  }
  std::vector<Mag> radius(static_cast<std::size_t>(n));
  for (slong prec = kFirstWidePrec; prec <= kMaxWidePrec; prec *= 2) {
   for (int attempt = 0; attempt < kTries; ++attempt) {
    // A step on midpoints, the real roots kept on the axis and each lower
    // root the mirror image of its upper one; w holds the corrections of
    // the last proof.
    if (prec > kFirstWidePrec || attempt > 0) {
      for (slong j = 0; j < n; ++j) {
        if (j >= z.real && (j - z.real) % 2 == 1) {
          acb_conj(roots.v + j, roots.v + j - 1);
          continue;
        }
        acb_sub(roots.v + j, roots.v + j, w.v + j, prec);
        acb_get_mid(roots.v + j, roots.v + j);
        if (j < z.real) arb_zero(acb_imagref(roots.v + j));
        // A step that takes a pair's upper root below the axis lands near
        // its lower one, whose conjugate is the upper root again.
        if (j >= z.real && arf_sgn(arb_midref(acb_imagref(roots.v + j))) < 0) acb_conj(roots.v + j, roots.v + j);
      }
    }
    // The proof at these midpoints.
    Corrections(f, roots, n, z.real, prec, w);
    for (slong j = 0; j < n; ++j) {
      acb_get_mag(radius[static_cast<std::size_t>(j)], w.v + j);
      mag_mul_ui(radius[static_cast<std::size_t>(j)], radius[static_cast<std::size_t>(j)], static_cast<ulong>(n));
    }
    bool proved = true;
    Acb diff;
    Arb distance;
    Mag sum, apart;
    for (slong j = 0; j < n && proved; ++j) {
      const Mag& rj = radius[static_cast<std::size_t>(j)];
      if (!mag_is_finite(rj)) proved = false;
      // Off the axis, for a pair.
      if (j >= z.real) {
        arb_get_mag_lower(apart, acb_imagref(roots.v + j));
        if (mag_cmp(apart, rj) <= 0) proved = false;
      }
      for (slong k = j + 1; k < n && proved; ++k) {
        acb_sub(diff, roots.v + j, roots.v + k, prec);
        acb_abs(distance, diff, prec);
        arb_get_mag_lower(apart, distance);
        mag_add(sum, rj, radius[static_cast<std::size_t>(k)]);
        if (mag_cmp(apart, sum) <= 0) proved = false;
      }
    }
    if (!proved) continue;
    std::vector<Piece> pieces;
    if (zeros > 0) {
      pieces.push_back(ZeroPiece(static_cast<int>(zeros)));
    }
    for (slong j = 0; j < n; ++j) {
      const bool lower = j >= z.real && (j - z.real) % 2 == 1;
      if (lower) continue;
      Piece piece;
      const Mag& rj = radius[static_cast<std::size_t>(j)];
      arb_set(piece.parts.re.ball, acb_realref(roots.v + j));
      mag_set(arb_radref(piece.parts.re.ball), rj);
      if (j < z.real) {
        Fmpq q;
        piece.parts.im.SetExact(q, kExactBallPrec);
      } else {
        piece.kind = Kind::kUpper;
        arb_set(piece.parts.im.ball, acb_imagref(roots.v + j));
        mag_set(arb_radref(piece.parts.im.ball), rj);
      }
      pieces.push_back(std::move(piece));
    }
    Ordered ordered;
    const Finished finished = Finish(pieces, prec, ordered);
    if (finished == Finished::kNo) return false;
    if (finished == Finished::kMorePrecision) continue;
    Publish(Route::kWide, pieces, ordered, typed_degree, texts, separator, budget, result);
    return true;
   }
  }
  return false;
}

// The double-double route's own proof with exact residuals, at z and after
// each of kQuickSteps Weierstrass steps taken in double-double: where the
// approximations were good and only the coefficients' rounding stood in
// the way, as for most equations here, the first proof rounds.
bool ProveQuickly(const ExactCoefficients& f, const Coefficients& c, Approximation z,
                  const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
                  Result& result) {
  const int shown = z.real + z.pairs;
  for (int step = 0;; ++step) {
    double r[4];
    std::complex<double> w[4];
    if (CertifyExact(f, c, z, kFirstWidePrec, r, w) && PublishDisks(c, z, r, texts, separator, budget, result)) {
      return true;
    }
    if (step == kQuickSteps) return false;
    for (int j = 0; j < shown; ++j) {
      z.re[j] = Add(z.re[j], FromDouble(-w[j].real()));
      if (j >= z.real) z.im[j] = Add(z.im[j], FromDouble(-w[j].imag()));
    }
  }
}

// The real roots a + t of the quadratic p(a) + p'(a) t + p''(a) t^2 / 2,
// its coefficients in double-double by Horner's rule (p(a) is a
// cancellation there), the rest in doubles: false when they are not real.
bool SplitByQuadratic(const Coefficients& c, DD a, DD& lower, DD& upper) {
  DD p = c.a[c.degree], dp, half_ddp;
  for (int i = c.degree - 1; i >= 0; --i) {
    half_ddp = Add(Mul(half_ddp, a), dp);
    dp = Add(Mul(dp, a), p);
    p = Add(Mul(p, a), c.a[i]);
  }
  const double q0 = p.hi, q1 = dp.hi, q2 = half_ddp.hi;
  const double discriminant = q1 * q1 - 4 * q0 * q2;
  if (!(discriminant > 0) || !(q2 != 0) || !std::isfinite(discriminant)) return false;
  const double root = std::sqrt(discriminant);
  double t1 = (-q1 - root) / (2 * q2), t2 = (-q1 + root) / (2 * q2);
  if (t1 > t2) std::swap(t1, t2);
  lower = Add(a, FromDouble(t1));
  upper = Add(a, FromDouble(t2));
  return std::isfinite(t1) && std::isfinite(t2);
}

}  // namespace

bool WideSolve(const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
               const Coefficients& c, const Approximation& z, Result& result) {
  const slong zeros = c.zeros, n = c.degree;
  if (z.real + 2 * z.pairs != n) return false;
  const ExactCoefficients exact(c);
  if (ProveQuickly(exact, c, z, texts, separator, budget, result)) return true;
  const fmpz_poly_struct* f = exact.f;
  // A near-double real root that double-double arithmetic took for a pair
  // a + b i: the flattest pair (least |b / a|), when flat enough for that,
  // as two real roots. Before the polishing in balls, which cannot prove a
  // pair that is none, they start where the quadratic of p about a,
  // p(a) + p'(a) t + p''(a) t^2 / 2, has its roots: the pair's b is noise
  // next to their distance, and a Weierstrass step from a +- b overshoots.
  Approximation split;
  bool flat_pair = z.pairs > 0;
  if (flat_pair) {
    int flat = z.real;
    for (int j = z.real + 1; j < z.real + z.pairs; ++j) {
      if (std::fabs(z.im[j].hi * z.re[flat].hi) < std::fabs(z.im[flat].hi * z.re[j].hi)) flat = j;
    }
    flat_pair = std::fabs(z.im[flat].hi) < kFlat * std::fabs(z.re[flat].hi);
    split.real = z.real + 2;
    split.pairs = z.pairs - 1;
    for (int j = 0; j < z.real; ++j) split.re[j] = z.re[j];
    split.re[z.real] = Add(z.re[flat], Neg(z.im[flat]));
    split.re[z.real + 1] = Add(z.re[flat], z.im[flat]);
    for (int j = z.real, k = z.real + 2; j < z.real + z.pairs; ++j) {
      if (j == flat) continue;
      split.re[k] = z.re[j];
      split.im[k] = z.im[j];
      ++k;
    }
    if (flat_pair) {
      Approximation quadratic = split;
      if (SplitByQuadratic(c, z.re[flat], quadratic.re[z.real], quadratic.re[z.real + 1]) &&
          ProveQuickly(exact, c, quadratic, texts, separator, budget, result)) {
        return true;
      }
    }
  }
  if (Prove(f, zeros, n, z, c.typed_degree, texts, separator, budget, result)) return true;
  return flat_pair && (ProveQuickly(exact, c, split, texts, separator, budget, result) ||
                       Prove(f, zeros, n, split, c.typed_degree, texts, separator, budget, result));
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
