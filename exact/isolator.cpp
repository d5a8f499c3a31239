// The isolation of the roots of one factor: seeds, then Durand-Kerner steps
// at doubling precision until the validated disks decide every digit or the
// budget ends, and the roots they give.

#include <algorithm>
#include <cmath>
#include <complex>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// Beyond this precision a part that still does not round is taken to lie
// on a rounding tie, which only a rational value can: the factor is then
// split completely over the rationals once.
constexpr slong kTiePrec = 1024;

}  // namespace

Isolator::Isolator(const fmpz_poly_t f, int multiplicity, const Map& map, Context& context)
    : f_(f), d_(fmpz_poly_degree(f)), multiplicity_(multiplicity), map_(map), context_(context),
      poly_(d_ + 1), deriv_(d_), roots_(d_), work_(d_) {
  const fmpz* g = f->coeffs;
  k_ = static_cast<slong>(std::llround(
      (static_cast<double>(fmpz_bits(g)) - static_cast<double>(fmpz_bits(g + d_))) /
      static_cast<double>(d_)));
  std::complex<long double>* z = seeds_;
  Seeds(g, d_, k_, z);
  // f(-x) = +-f(x): the roots are symmetric about the imaginary axis too,
  // which proves a real part of exactly 0.
  bool odd_zero = true, even_zero = true;
  for (slong i = 0; i <= d_; ++i) {
    if (!fmpz_is_zero(g + i)) (i % 2 == 0 ? even_zero : odd_zero) = false;
  }
  symmetric_ = odd_zero || even_zero;
  Load();
}

void Isolator::Load() {
  for (slong j = 0; j < d_; ++j) {
    SetLongDouble(acb_realref(roots_.v + j), seeds_[j].real());
    // The seed of a real root keeps an imaginary part of rounding noise
    // far below its 64 bits: dropped, its validation works in real
    // arithmetic. (Two roots that close to the axis and to each other
    // form a group and are moved apart first.)
    const bool real = std::fabs(seeds_[j].imag()) <= 0x1p-100L * std::fabs(seeds_[j].real());
    SetLongDouble(acb_imagref(roots_.v + j), real ? 0.0L : seeds_[j].imag());
  }
  Separate();
}

// squarefree: the factor is known to have simple roots; may_factor: a
// suspected tie may ask for the complete factorization.
Outcome Isolator::Run(bool squarefree, bool may_factor) {
  slong prec = start_prec_;
  // The extended-precision seeds themselves, with 64 bits, usually
  // isolate the roots and decide their digits; when they do not, one
  // quadratic step reaches 128 bits.
  int steps = 0;
  bool validated = false;
  slong poly_prec = 0;
  // The budget ends the loop; the last validated disks are the answer.
  const auto give_up = [&] {
    if (!validated) {
      // No disk of the last step isolates its root; each still holds
      // at least one root of the factor.
      Keep();
    } else {
      RestoreKept();
    }
    Classify(true);
    Emit(false);
    return Outcome::kBudget;
  };
  for (;;) {
    prec_ = prec;
    if (poly_prec != prec) SetPoly(prec);
    poly_prec = prec;
    if (steps > 0) Refine(prec, steps);
    for (slong j = 0; j < d_; ++j) acb_get_mid(work_.v + j, roots_.v + j);
    want_ = 0;
    // Every validation is charged, but made even when the budget has just
    // run out: the disks of the last one are what an unproved root shows,
    // and each holds a root.
    const bool spent = context_.meter.Spend(d_, prec) || steps == 0;
    const slong isolated = Validate(prec);
    if (isolated == d_) {
      validated = true;
      if (Classify() && Decided()) {
        Emit(true);
        return Outcome::kDone;
      }
      if (prec >= std::max(kTiePrec, 2 * start_prec_) && may_factor && !tiny_) {
        return Outcome::kMaybeTie;
      }
    } else if (!squarefree && !validated && steps > 0) {
      return Outcome::kNotSquarefree;
    }
    if (validated) Keep();
    if (!spent) return give_up();
    if (steps == 0) {
      // Seeds of clusters (cluster_pairs.cpp) come with the precision that
      // resolves them: a few quadratic steps there, before any doubling.
      steps = start_prec_ > 128 ? 4 : 1;
      continue;
    }
    if (context_.meter.Exhausted() || prec * 2 > context_.budget.max_precision) return give_up();
    // Doubling, or straight to the precision an undecided part asks for
    // when that is further (within the budget).
    slong next = prec * 2;
    if (validated && want_ > next) {
      next = std::max<slong>(next, std::min<slong>((want_ + 63) / 64 * 64, context_.budget.max_precision));
    }
    steps = 40;
    if (start_prec_ > 128) {
      // From seeds that resolve the clusters: the precision asked for,
      // even when short of doubling, and a few steps, as Durand-Kerner's
      // own accuracy test never passes there (the roots' differences
      // lose the cluster's width in bits).
      if (validated && want_ > prec) next = std::min(next, (want_ + 63) / 64 * 64);
      steps = 4;
    }
    prec = next;
  }
}

void Isolator::SetLongDouble(arb_t x, long double v) {
  int e;
  const long double m = std::frexp(v, &e);
  const long double scaled = std::ldexp(m, 64);
  if (!std::isfinite(scaled)) {
    arb_zero(x);
    return;
  }
  // The 64-bit significand in two exact halves.
  const long double high = std::trunc(scaled / 0x1p32L);
  const long double low = scaled - high * 0x1p32L;
  arb_set_si(x, static_cast<slong>(high));
  arb_mul_2exp_si(x, x, 32);
  Arb t;
  arb_set_si(t, static_cast<slong>(low));
  arb_add(x, x, t, 128);
  arb_mul_2exp_si(x, x, e - 64);
}

// The roots of the validated disks, in x = 2^k y. A real root gets an
// imaginary part of exactly 0; the lower half plane is the mirror image
// of the upper, so a pair's digits agree.
void Isolator::Emit(bool certified) {
  std::vector<Found>& out = context_.out;
  // The lower half plane is the mirror image of the upper: proved, or for
  // unproved roots whose disks lie as many above the axis as below, so
  // that a pair shows as a pair, its upper root first.
  const auto uppers = std::count(kinds_.begin(), kinds_.end(), Kind::kUpper);
  const auto lowers = std::count(kinds_.begin(), kinds_.end(), Kind::kLower);
  const bool mirrored = certified || uppers == lowers;
  const int source = ++context_.sources;
  for (slong i = 0; i < d_; ++i) {
    const Kind kind = kinds_[static_cast<std::size_t>(i)];
    if (mirrored && kind == Kind::kLower) continue;
    Found found;
    found.source = source;
    found.multiplicity = multiplicity_;
    found.certified = certified;
    found.kind = kind == Kind::kUndecided ? Kind::kReal : kind;
    acb_srcptr z = work_.v + i;
    arb_mul_2exp_si(found.parts.re.ball, acb_realref(z), k_);
    if (kind == Kind::kReal && certified) {
      arb_zero(found.parts.im.ball);
      found.parts.im.is_exact = true;
      map_.Apply(found.parts.re.ball, nullptr, prec_);
    } else if (kind == Kind::kReal) {
      // Not proved real: the disk's imaginary extent about 0, which holds
      // the root's imaginary part whatever it is.
      Mag extent;
      arb_get_mag(extent, acb_imagref(z));
      arb_zero(found.parts.im.ball);
      mag_set(arb_radref(found.parts.im.ball), extent);
      arb_mul_2exp_si(found.parts.im.ball, found.parts.im.ball, k_);
      map_.Apply(found.parts.re.ball, found.parts.im.ball, prec_);
    } else {
      arb_mul_2exp_si(found.parts.im.ball, acb_imagref(z), k_);
      map_.Apply(found.parts.re.ball, found.parts.im.ball, prec_);
    }
    if (certified && re_zero_[i]) {
      // The real part of y is 0: that of x is s / t.
      Fmpq q;
      fmpq_set_fmpz_frac(q, map_.s, map_.t);
      found.parts.re.SetExact(q, std::max<slong>(prec_, kExactBallPrec));
    }
    if (certified) {
      if (re_rounded_[i]) {
        found.re17 = re17_[i];
        found.re_rounded = true;
      }
      if (kind == Kind::kUpper && im_rounded_[i]) {
        found.im17 = im17_[i];
        found.im_rounded = true;
      }
    }
    if (mirrored && kind == Kind::kUpper) {
      Found mirror;
      mirror.source = source;
      mirror.re17 = found.re17;
      mirror.re_rounded = found.re_rounded;
      mirror.im17 = found.im17;
      mirror.im17.negative = !mirror.im17.negative;
      mirror.im_rounded = found.im_rounded;
      mirror.multiplicity = multiplicity_;
      mirror.certified = certified;
      mirror.kind = Kind::kLower;
      arb_set(mirror.parts.re.ball, found.parts.re.ball);
      mirror.parts.re.is_exact = found.parts.re.is_exact;
      fmpq_set(mirror.parts.re.value, found.parts.re.value);
      arb_neg(mirror.parts.im.ball, found.parts.im.ball);
      out.push_back(std::move(mirror));
    }
    out.push_back(std::move(found));
  }
}

}  // namespace detail
}  // namespace exact
