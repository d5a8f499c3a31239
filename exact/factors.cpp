// One factor of the equation at a time: a linear one exactly, a cluster
// moved to the origin by an exact Taylor shift, the rest isolated, and the
// squarefree or complete split when the isolation asks for it.

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include <flint/fmpz_poly_factor.h>

#include "internal.h"

namespace exact {
namespace detail {
namespace {

// Recentring steps on one factor: each gains about the 64 bits of the
// extended seeds on the cluster's size relative to its distance from the
// centre, so a few suffice for any cluster within kMaxDigits.
constexpr int kMaxRecentre = 8;

// The factors of the squarefree (or complete) split of a factor, each
// solved; false when the budget ran out on some root.
bool SolveSplit(const Factor& factor, bool complete, Context& context) {
  Factors factors;
  if (complete) {
    fmpz_poly_factor(factors.v, factor.f);
  } else {
    fmpz_poly_factor_squarefree(factors.v, factor.f);
  }
  const Known next = complete ? Known::kIrreducible : Known::kSquarefree;
  if (factors->num == 1 && factors->exp[0] == 1) {
    return SolveFactor(Factor{factor.f, factor.multiplicity, next, factor.map, factor.depth},
                       context);
  }
  bool certified = true;
  for (slong i = 0; i < factors->num; ++i) {
    const Factor part{factors->p + i, factor.multiplicity * static_cast<int>(factors->exp[i]), next,
                      factor.map, factor.depth};
    certified &= SolveFactor(part, context);
  }
  return certified;
}

// Whether the quartic A x^4 + B x^3 + C x^2 + D x + E, B != 0, becomes even
// in y = x + B / 4A: its y term, (B^3 - 4ABC + 8A^2 D) / 8A^2, vanishes
// (the y^3 term always does). Its roots are then symmetric about the line
// Re x = -B / 4A, the one way in which complex roots of an irreducible
// quartic can share a rational real part.
bool EvenAboutMean(const fmpz_poly_struct* f) {
  if (fmpz_poly_degree(f) != 4 || fmpz_is_zero(f->coeffs + 3)) return false;
  const fmpz* a = f->coeffs + 4;
  const fmpz* b = f->coeffs + 3;
  Fmpz sum, t;
  fmpz_pow_ui(sum, b, 3);
  fmpz_mul(t, a, b);
  fmpz_mul(t, t, f->coeffs + 2);
  fmpz_submul_ui(sum, t, 4);
  fmpz_mul(t, a, a);
  fmpz_mul(t, t, f->coeffs + 1);
  fmpz_addmul_ui(sum, t, 8);
  return fmpz_is_zero(sum);
}

// Whether two seeds outside the group (not members) that are apart in
// the factor's variable would be one point to the extended precision of
// the seeds carried over the shift: their distance is within 2^-56 of
// their distance from the group's centre s / t.
bool MergesFar(const Isolator& isolator, const bool* member, const fmpz_t s, const fmpz_t t) {
  slong es = 0, et = 0;
  const long double ms = fmpz_get_d_2exp(&es, s);
  const long double mt = fmpz_get_d_2exp(&et, t);
  const long double c = std::ldexp(ms / mt, static_cast<int>(es - et));
  const slong d = isolator.Degree();
  for (slong i = 0; i < d; ++i) {
    for (slong j = i + 1; j < d; ++j) {
      if (member[i] || member[j]) continue;
      const std::complex<long double> a = isolator.Seed(i), b = isolator.Seed(j);
      const long double apart = std::abs(a - b);
      if (!Isolator::Near(a, b) && apart <= 0x1p-56L * std::max(std::abs(a - c), std::abs(b - c))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void AddRational(const fmpz_t num, const fmpz_t den, int multiplicity, std::vector<Found>& out,
                 int source) {
  Found found;
  found.source = source;
  found.multiplicity = multiplicity;
  found.certified = true;
  Fmpq q;
  fmpz_set(fmpq_numref(q), num);
  fmpz_set(fmpq_denref(q), den);
  fmpq_canonicalise(q);
  found.parts.re.SetExact(q, kExactBallPrec);
  fmpq_zero(q);
  found.parts.im.SetExact(q, kExactBallPrec);
  out.push_back(std::move(found));
}

bool SolveFactor(const Factor& factor, Context& context) {
  const fmpz_poly_struct* f = factor.f;
  const Map& map = factor.map;
  const int multiplicity = factor.multiplicity;
  std::vector<Found>& out = context.out;
  const slong d = fmpz_poly_degree(f);
  if (d == 1) {
    // y = -f0 / f1, x = (s f1 - f0) / (t f1).
    Fmpz num, den;
    fmpz_mul(num, map.s, f->coeffs + 1);
    fmpz_sub(num, num, f->coeffs);
    fmpz_mul(den, map.t, f->coeffs + 1);
    AddRational(num, den, multiplicity, out, ++context.sources);
    return true;
  }
  bool certified = false;
  if (d == 2 && AddComplexPair(factor, context, certified)) return certified;
  Isolator isolator(f, multiplicity, map, context);
  if (factor.far != nullptr) isolator.ReplaceFar(factor.far->seeds, factor.far->suspect);
  // A cluster the seeds cannot split would cost many precision doublings
  // of the whole polynomial. A multiple root is split off exactly first;
  // the remaining (squarefree) cluster is moved to the origin, x = c + y,
  // where the Newton polygon of the shifted polynomial sees its size and
  // the seeds resolve it.
  Map next;
  bool all = false;
  bool member[4] = {false, false, false, false};
  bool grouped[4] = {false, false, false, false};
  // A quartic even about the roots' mean is moved there first, where the
  // symmetry about the imaginary axis proves a common real part exactly.
  // (Only with a complex root among the seeds: real roots need no common
  // real part, and symmetric real roots are common among small integers.)
  bool complex_seed = false;
  for (slong j = 0; j < d; ++j) {
    const std::complex<long double> z = isolator.Seed(j);
    if (std::fabs(z.imag()) > 0x1p-10L * std::fabs(z.real())) complex_seed = true;
  }
  const bool even = complex_seed && EvenAboutMean(f);
  slong pairs[2][2];
  if (!even && factor.far == nullptr && factor.depth < kMaxRecentre &&
      isolator.ClusterPairs(pairs)) {
    // Two clusters, each seeded where it lies (a shift to one would make a
    // cluster of the other): once a multiple root is split off exactly.
    // Not after a shift to one cluster, which saw the others apart. The
    // complete split at once: two clusters are often two factors over the
    // rationals (near-double roots typed exactly), solved exactly then.
    if (factor.known != Known::kIrreducible) return SolveSplit(factor, true, context);
    // Seeds not found within the budget leave the ordinary ones, whose
    // disks the last validation then shows.
    if (isolator.SeedClusterPairs(pairs) || context.meter.Exhausted()) {
      return isolator.Run(true, false) == Outcome::kDone;
    }
  }
  bool shift = factor.depth < kMaxRecentre && !context.meter.Exhausted() &&
               (even || isolator.RealCluster(factor.depth > 0, next.s, next.t, all, member, grouped));
  // A multiple root (of a group, or a pair on the line of symmetry) is
  // split off exactly first.
  if (shift && factor.known == Known::kNothing) return SolveSplit(factor, false, context);
  if (shift && even) {
    all = true;
  } else if (shift) {
    // Seen from a group near 1e150, roots at 1 and 1e-150 would be one
    // cluster 1e-150 of its distance wide, far harder than the group: then
    // a group of rational roots (1e150 and 1e150 + 1) is split off
    // exactly, and any other is split by precision where it is.
    if (!all && MergesFar(isolator, member, next.s, next.t)) {
      if (factor.known == Known::kSquarefree) return SolveSplit(factor, true, context);
      shift = false;
    }
  }
  if (shift) {
    if (!all && factor.depth > 0) {
      // A group still there after one shift: its centre to more bits
      // than the seeds give, doubling with each further shift.
      int members = 0;
      for (slong j = 0; j < d; ++j) members += member[j] ? 1 : 0;
      const slong prec = std::min<slong>(128L << factor.depth, context.budget.max_precision);
      RefineCentre(f, members, prec, context.meter, next.s, next.t);
    }
    if (all) {
      // The cluster is every root: its centre is their mean, exactly
      // -f[d-1] / (d f[d]), and the shift removes the y^(d-1) term.
      fmpz_mul_si(next.t, f->coeffs + d, d);
      fmpz_neg(next.s, f->coeffs + d - 1);
      if (fmpz_sgn(next.t) < 0) {
        fmpz_neg(next.t, next.t);
        fmpz_neg(next.s, next.s);
      }
    }
    // g(y) = t^d f((y + s) / t) in integers.
    Poly g;
    Fmpz power;
    fmpz_one(power);
    fmpz_poly_fit_length(g.v, d + 1);
    for (slong i = d; i >= 0; --i) {
      fmpz_mul(g.v->coeffs + i, f->coeffs + i, power);
      fmpz_mul(power, power, next.t);
    }
    _fmpz_poly_set_length(g.v, d + 1);
    fmpz_poly_taylor_shift(g.v, g.v, next.s);
    fmpz_poly_primitive_part(g.v, g.v);
    // Composed with the current map: x = (y + s' ) / t' with
    // s' = s_new + s t_new, t' = t t_new.
    Map composed;
    fmpz_mul(composed.s, map.s, next.t);
    fmpz_add(composed.s, composed.s, next.s);
    fmpz_mul(composed.t, map.t, next.t);
    slong zeros = 0;
    while (zeros < d && fmpz_is_zero(g.v->coeffs + zeros)) ++zeros;
    if (zeros > 0) {
      // The centre itself is a root (of multiplicity one: f is squarefree).
      AddRational(composed.s, composed.t, multiplicity * static_cast<int>(zeros), out,
                  ++context.sources);
      fmpz_poly_shift_right(g.v, g.v, zeros);
      if (fmpz_poly_degree(g.v) < 1) return true;
    }
    // The other roots' seeds, in y = t x - s.
    Far moved;
    if (zeros == 0 && fmpz_bits(next.t) < 8000 && fmpz_bits(next.s) < 8000) {
      // t is a power of two and s a 63-bit integer times one: both exact.
      slong et = 0;
      const long double tt = static_cast<long double>(fmpz_get_d_2exp(&et, next.t));
      const slong es = std::max<slong>(0, static_cast<slong>(fmpz_bits(next.s)) - 63);
      Fmpz high;
      fmpz_tdiv_q_2exp(high, next.s, static_cast<ulong>(es));
      const long double ss = static_cast<long double>(fmpz_get_si(high));
      for (slong j = 0; j < d; ++j) {
        if (member[j]) continue;
        const std::complex<long double> x = isolator.Seed(j);
        const std::complex<long double> y(
            std::ldexp(x.real() * tt, static_cast<int>(et)) - std::ldexp(ss, static_cast<int>(es)),
            std::ldexp(x.imag() * tt, static_cast<int>(et)));
        moved.seeds.push_back(y);
        moved.suspect.push_back(grouped[j] || isolator.Suspect(j));
      }
    }
    return SolveFactor(Factor{g.v, multiplicity, factor.known, composed, factor.depth + 1,
                              all ? nullptr : &moved},
                       context);
  }
  const Outcome outcome =
      isolator.Run(factor.known != Known::kNothing, factor.known != Known::kIrreducible);
  if (outcome == Outcome::kDone) return true;
  if (outcome == Outcome::kBudget) return false;
  return SolveSplit(factor, outcome != Outcome::kNotSquarefree, context);
}

}  // namespace detail
}  // namespace exact
