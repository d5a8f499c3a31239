// The rational roots of a squarefree integer polynomial g. A root p/q in
// lowest terms has q dividing the leading coefficient a, so a x is an
// integer and an approximation of x within 1/(4a) rounds to it. The
// approximations only choose what to try: each candidate is proved, or
// refuted, by exact division by q x - p.

#include <cmath>
#include <complex>

#include <flint/nmod_vec.h>

#include "fast_exact.h"

namespace exact {
namespace detail {
namespace fast {

void SmallResidues(const fmpz_poly_t g, ulong r[5]) {
  for (slong i = 0; i <= fmpz_poly_degree(g) && i < 5; ++i) r[i] = fmpz_fdiv_ui(g->coeffs + i, kSmallPrimorial);
}

namespace {

// Whether g (residues r modulo kSmallPrimorial, degree d) has a root
// modulo the prime L, which does not divide its leading coefficient. L is
// a constant, so its remainders compile to multiplications.
//
// g(x) = c0 + c1 x + ... + c4 x^4 is summed from a table of the powers of
// x modulo L, with one remainder at the end (the sum stays below 5 L^2):
// the products are independent, where Horner's rule waits on a
// remainder at each step.
template <unsigned L>
struct PowersModulo {
  unsigned p[L][5];
  constexpr PowersModulo() : p() {
    for (unsigned x = 0; x < L; ++x) {
      p[x][0] = 1;
      for (int i = 1; i < 5; ++i) p[x][i] = p[x][i - 1] * x % L;
    }
  }
};

template <unsigned L>
bool RootModulo(const ulong* r, slong d) {
  static constexpr PowersModulo<L> powers;
  unsigned c[5] = {0, 0, 0, 0, 0};
  for (slong i = 0; i <= d; ++i) c[i] = static_cast<unsigned>(r[i] % L);
  for (unsigned x = 0; x < L; ++x) {
    const unsigned* px = powers.p[x];
    const unsigned v = c[0] + c[1] * px[1] + c[2] * px[2] + c[3] * px[3] + c[4] * px[4];
    if (v % L == 0) return true;
  }
  return false;
}

template <unsigned... L>
bool RootModuloEach(const ulong* r, slong d) {
  // A prime dividing the leading coefficient tells nothing.
  return ((r[d] % L == 0 || RootModulo<L>(r, d)) && ...);
}

}  // namespace

// A polynomial with no root modulo some prime that does not divide its
// leading coefficient has no rational root (p/q would give p/q mod the
// prime). Most polynomials without one fail for one of the first few
// primes, so the search below is seldom spent on them.
bool MayHaveRationalRoot(const ulong r[5], slong d) {
  return RootModuloEach<2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47>(r, d);
}

bool MayHaveRationalRoot(const fmpz_poly_t g) {
  ulong residues[5];
  SmallResidues(g, residues);
  return MayHaveRationalRoot(residues, fmpz_poly_degree(g));
}

namespace {

// The prime of 63 bits candidates are refuted modulo, and the
// coefficients of the g they are tried on reduced modulo it, made for the
// first candidate and kept until g changes.
ulong WordPrime() {
  static const ulong prime = n_nextprime(UWORD(1) << 62, 1);
  return prime;
}
struct WordResidues {
  bool valid = false;
  ulong c[5];
};

// Whether q x - p may divide g: then q^d g(p/q) = sum g_i p^i q^(d-i) is
// 0, and so is its remainder modulo that prime. A remainder that is not 0
// refutes the candidate with a few products of words, where the division
// below works on the long coefficients; most candidates tried (a seed of
// a pair or of a cluster rounded to an integer) fall here.
bool MayDivide(const fmpz_poly_t g, WordResidues& gm, const fmpz_t p, const fmpz_t q) {
  const ulong prime = WordPrime();
  nmod_t mod;
  nmod_init(&mod, prime);
  const slong d = fmpz_poly_degree(g);
  if (!gm.valid) {
    for (slong i = 0; i <= d; ++i) gm.c[i] = fmpz_fdiv_ui(g->coeffs + i, prime);
    gm.valid = true;
  }
  const ulong pm = fmpz_fdiv_ui(p, prime), qm = fmpz_fdiv_ui(q, prime);
  // Horner's rule on the homogeneous form: h = g_d, then h p + g_i q^(d-i).
  ulong h = gm.c[d], power = 1;
  for (slong i = d - 1; i >= 0; --i) {
    power = nmod_mul(power, qm, mod);
    h = nmod_add(nmod_mul(h, pm, mod), nmod_mul(gm.c[i], power, mod), mod);
  }
  return h == 0;
}

// g divided by q x - p (r = p/q in lowest terms) and the root kept, when
// the division is exact; otherwise false and g unchanged. The quotient h
// comes from the top: (q x - p) h = g gives q h[i-1] = g[i] + p h[i], and
// the remainder g[0] + p h[0] must vanish.
bool DivideOut(fmpz_poly_t g, WordResidues& gm, const fmpq_t r, int multiplicity, std::vector<Piece>& out) {
  const fmpz* p = fmpq_numref(r);
  const fmpz* q = fmpq_denref(r);
  const slong d = fmpz_poly_degree(g);
  if (!MayDivide(g, gm, p, q)) return false;
  Poly h;
  fmpz_poly_fit_length(h, d);
  Fmpz t;
  fmpz_set(t, g->coeffs + d);
  for (slong i = d; i >= 1; --i) {
    if (!fmpz_divisible(t, q)) return false;
    fmpz_divexact(h->coeffs + i - 1, t, q);
    fmpz_mul(t, p, h->coeffs + i - 1);
    fmpz_add(t, t, g->coeffs + i - 1);
  }
  if (!fmpz_is_zero(t)) return false;
  _fmpz_poly_set_length(h, d);
  _fmpz_poly_normalise(h);
  fmpz_poly_swap(g, h);
  gm.valid = false;
  Piece piece;
  piece.multiplicity = multiplicity;
  piece.parts.re.SetExact(r, kExactBallPrec);
  Fmpq zero;
  piece.parts.im.SetExact(zero, kExactBallPrec);
  out.push_back(std::move(piece));
  return true;
}

// x moved by Newton's iteration on g towards a root, the precision
// doubling from 128 bits each step up to prec, then on at prec until the
// step shows convergence (at most kFinalSteps there); false when
// the derivative vanishes on the way.
constexpr int kFinalSteps = 6;
// The first precision: twice the seed's 64 bits.
constexpr slong kSeedBits = 128;
bool Polish(const fmpz_poly_t g, arf_t x, slong prec) {
  const slong d = fmpz_poly_degree(g);
  // Midpoints alone: the candidate is proved by division, not by these.
  Arf v, slope;
  int last = 0;
  for (slong p = std::min<slong>(kSeedBits, prec); last < kFinalSteps; p = std::min(2 * p, prec)) {
    if (p == prec) ++last;
    arf_zero(v);
    arf_zero(slope);
    for (slong i = d; i >= 0; --i) {
      arf_mul(slope, slope, x, p, ARF_RND_NEAR);
      arf_add(slope, slope, v, p, ARF_RND_NEAR);
      arf_mul(v, v, x, p, ARF_RND_NEAR);
      arf_add_fmpz(v, v, g->coeffs + i, p, ARF_RND_NEAR);
    }
    if (arf_is_zero(slope)) return false;
    arf_div(v, v, slope, p, ARF_RND_NEAR);
    arf_sub(x, x, v, p, ARF_RND_NEAR);
    if (!arf_is_finite(x)) return false;
    if (p != prec) continue;
    // Converged; or a step below 2^-(prec/2 + 32) of x, after which the
    // iteration's quadratic convergence leaves a next step below 2^-prec
    // of x unless g'' / g' is 2^32 times larger than 1/x (a near cluster,
    // whose candidate the division then refutes): that step, the most
    // costly one, would only confirm it.
    if (arf_is_zero(v) || arf_abs_bound_lt_2exp_si(v) < arf_abs_bound_lt_2exp_si(x) - prec / 2 - 32) break;
  }
  return true;
}

// The most bits a candidate may need: beyond them (coefficients of
// thousands of digits) the Arb path's exact factoring is left to decide.
constexpr slong kMaxCandidateBits = 1 << 14;

// The rational number nearest x with a denominator dividing g's leading
// coefficient a: round(a x) / a in lowest terms. False when a x is out of
// reach.
bool Candidate(const fmpz_poly_t g, long double seed, fmpq_t r) {
  const fmpz* a = g->coeffs + fmpz_poly_degree(g);
  Arf x, ax;
  // A seed beyond the double range (roots of 1e400) is the Arb path's.
  if (!std::isfinite(static_cast<double>(seed))) return false;
  arf_set_d(x, static_cast<double>(seed));
  if (arf_is_zero(x)) return false;
  // a x has about bits(a) + log2 |x| bits, so x is wanted to that many
  // and 64 more, relative to itself; a root far below 1 (1e-150 beside a
  // leading coefficient of 1e162) needs far fewer than a has.
  const slong prec = std::max<slong>(kSeedBits, static_cast<slong>(fmpz_bits(a)) + arf_abs_bound_lt_2exp_si(x) + 64);
  if (prec > kMaxCandidateBits) return false;
  // The long double seed to its full 64 bits: hi + lo.
  const long double lo = seed - static_cast<long double>(static_cast<double>(seed));
  Arf low;
  arf_set_d(low, static_cast<double>(lo));
  arf_add(x, x, low, ARF_PREC_EXACT, ARF_RND_DOWN);
  if (!Polish(g, x, prec)) return false;
  arf_mul_fmpz(ax, x, a, ARF_PREC_EXACT, ARF_RND_DOWN);
  arf_get_fmpz(fmpq_numref(r), ax, ARF_RND_NEAR);
  fmpz_set(fmpq_denref(r), a);
  if (fmpz_sgn(a) < 0) {
    fmpz_neg(fmpq_numref(r), fmpq_numref(r));
    fmpz_neg(fmpq_denref(r), fmpq_denref(r));
  }
  fmpq_canonicalise(r);
  return true;
}

constexpr int kSeedSteps = 20, kFullSeedSteps = 60;

}  // namespace

void TakeRationalRoots(fmpz_poly_t g, int multiplicity, std::vector<Piece>& out, bool may_have) {
  Fmpq r;
  WordResidues gm;
  // The seeds of g as first given serve for what is left of it as its
  // roots come off: each one found uses up the seed it came from.
  std::complex<long double> z[4];
  bool used[4] = {false, false, false, false};
  slong seeds = 0;
  bool full = false;
  while (fmpz_poly_degree(g) >= 1) {
    const slong d = fmpz_poly_degree(g);
    if (d == 1) {
      fmpz_neg(fmpq_numref(r), g->coeffs);
      fmpz_set(fmpq_denref(r), g->coeffs + 1);
      fmpq_canonicalise(r);
      DivideOut(g, gm, r, multiplicity, out);
      return;
    }
    if (d == 2 || (!may_have && !MayHaveRationalRoot(g))) return;
    may_have = false;  // g changes as its roots come off
    // Rough seeds first: an integer is within 1/2 of them, and the
    // iteration below polishes the others; only when they find nothing
    // are the seeds of what is left taken to their full count of steps (a
    // cluster, which takes all of them, may be what kept them off a root).
    if (seeds == 0) {
      Seeds(g->coeffs, d, 0, z, full ? kFullSeedSteps : kSeedSteps);
      seeds = d;
      for (bool& u : used) u = false;
    }
    bool found = false;
    // Integers first, from the seeds as they are: cheap to try, and a seed
    // in a cluster (roots 1 and 1 + 1e-15) is too rough for the iteration
    // but near enough to round to an integer root.
    for (slong j = 0; j < seeds && fmpz_poly_degree(g) > 2; ++j) {
      const long double x = std::round(z[j].real());
      if (used[j] || !(std::fabs(x) < 0x1p62L)) continue;
      // The seeds of a pair or a cluster round alike: each integer once.
      bool tried = false;
      for (slong l = 0; l < j; ++l) tried = tried || std::round(z[l].real()) == x;
      if (tried) continue;
      fmpz_set_si(fmpq_numref(r), static_cast<slong>(x));
      fmpz_one(fmpq_denref(r));
      used[j] = DivideOut(g, gm, r, multiplicity, out);
      found = found || used[j];
    }
    // Then each seed near the real axis (a real root's seed is real, or
    // all but) polished to the candidate's precision.
    for (slong j = 0; j < seeds && !found; ++j) {
      if (used[j] || std::fabs(z[j].imag()) > 0x1p-20L * std::abs(z[j])) continue;
      used[j] = Candidate(g, z[j].real(), r) && DivideOut(g, gm, r, multiplicity, out);
      found = used[j];
    }
    if (found) continue;
    if (full) return;
    full = true;
    seeds = 0;
  }
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
