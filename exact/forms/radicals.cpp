#include "radicals.h"

#include <utility>
#include <vector>

#include <flint/fmpz_factor.h>
#include <flint/ulong_extras.h>

namespace exact {
namespace forms {
namespace {

// Primes tried by division on any size; a rest of at most this many bits
// is split further (milliseconds at most).
constexpr ulong kTrialBound = 1 << 14;
constexpr slong kFactorBits = 100;
// Pollard-Brent's tries and iterations a try on such a rest: its primes
// up to about 24 bits are found (the square of 4682687 in a 105-bit
// radicand, 0.3 ms); a rest it does not split costs about 1 ms and stays
// whole (the form is then less simplified, never wrong).
constexpr mp_limb_t kRhoTries = 1;
constexpr mp_limb_t kRhoIterations = 1 << 11;

// The pieces of an odd n > 1 without prime factors below kTrialBound:
// probable primes (BPSW) with their exponents, and pieces not split.
// fmpz_factor is not used: its quadratic sieve writes a file in the
// current directory, under a name every thread of a process shares.
// Pollard-Brent with a fixed start splits the same n alike on every
// machine.
// The product of every prime below kTrialBound (about 23,000 bits), made
// once and kept for the process (a GMP value, so that no FLINT cleanup
// frees it under a reader).
const __mpz_struct* SmallPrimesProduct() {
  static const __mpz_struct* const product = [] {
    auto* p = new __mpz_struct;
    mpz_init_set_ui(p, 1);
    n_primes_t it;
    n_primes_init(it);
    for (ulong q = n_primes_next(it); q < kTrialBound; q = n_primes_next(it)) mpz_mul_ui(p, p, q);
    n_primes_clear(it);
    return p;
  }();
  return product;
}

void AddPrime(std::vector<std::pair<Z, ulong>>& primes, const fmpz_t p, ulong e) {
  for (auto& pe : primes) {
    if (fmpz_equal(pe.first.v, p)) {
      pe.second += e;
      return;
    }
  }
  Z q;
  fmpz_set(q.v, p);
  primes.emplace_back(q, e);
}

void SplitRest(const fmpz_t n, std::vector<std::pair<Z, ulong>>& primes, std::vector<Z>& whole,
               flint_rand_t state) {
  if (fmpz_is_one(n)) return;
  Z root;
  const int e = fmpz_is_perfect_power(root.v, n);
  if (e > 1) {
    std::vector<std::pair<Z, ulong>> inner;
    std::vector<Z> rest;
    SplitRest(root.v, inner, rest, state);
    for (const auto& pe : inner) AddPrime(primes, pe.first.v, pe.second * static_cast<ulong>(e));
    for (const Z& w : rest) {
      for (int j = 0; j < e; ++j) whole.push_back(w);
    }
    return;
  }
  if (fmpz_is_probabprime(n)) {
    AddPrime(primes, n, 1);
    return;
  }
  Z f, g;
  fmpz_set(g.v, n);
  if (!fmpz_factor_pollard_brent(f.v, state, g.v, kRhoTries, kRhoIterations) ||
      fmpz_is_one(f.v) || fmpz_equal(f.v, n)) {
    Z w;
    fmpz_set(w.v, n);
    whole.push_back(w);
    return;
  }
  fmpz_divexact(g.v, n, f.v);
  SplitRest(f.v, primes, whole, state);
  SplitRest(g.v, primes, whole, state);
}

// Whether p^e > m, without overflow.
bool PowerAbove(ulong p, int e, ulong m) {
  ulong x = 1;
  for (int j = 0; j < e; ++j) {
    if (x > m / p) return true;
    x *= p;
  }
  return x > m;
}

// k *= p^(e / power), rest *= p^(e % power).
void TakePrime(ulong p, ulong e, int power, fmpz_t k, fmpz_t rest) {
  Z pk;
  fmpz_set_ui(pk.v, p);
  fmpz_pow_ui(pk.v, pk.v, e / static_cast<ulong>(power));
  fmpz_mul(k, k, pk.v);
  fmpz_set_ui(pk.v, p);
  fmpz_pow_ui(pk.v, pk.v, e % static_cast<ulong>(power));
  fmpz_mul(rest, rest, pk.v);
}

// SplitPower of a word n > 0 (k and rest start at 1). The primes p are
// tried only while p^(power+1) <= what is left, m: then m has at most
// `power` prime factors, all at least p, and holds a power-th power of a
// prime only when it is one. A square factor of a 40-bit radicand is
// found with primes below its cube root, not its square root. Past
// FLINT's table of trial primes, m is factored completely.
void SplitWord(ulong n, int power, fmpz_t k, fmpz_t rest) {
  const ulong* primes = n_primes_arr_readonly(FLINT_FACTOR_TRIAL_PRIMES);
  const double* inverses = n_prime_inverses_arr_readonly(FLINT_FACTOR_TRIAL_PRIMES);
  ulong m = n;
  for (slong i = 0; i < FLINT_FACTOR_TRIAL_PRIMES; ++i) {
    const ulong p = primes[i];
    if (PowerAbove(p, power + 1, m)) {
      if (m == 1) return;
      const ulong r = n_root(m, static_cast<ulong>(power));
      if (n_pow(r, static_cast<ulong>(power)) == m) {
        fmpz_mul_ui(k, k, r);
      } else {
        fmpz_mul_ui(rest, rest, m);
      }
      return;
    }
    const int e = n_remove2_precomp(&m, p, inverses[i]);
    if (e > 0) TakePrime(p, static_cast<ulong>(e), power, k, rest);
  }
  if (m == 1) return;
  n_factor_t f;
  n_factor_init(&f);
  n_factor(&f, m, 1);
  for (int j = 0; j < f.num; ++j) TakePrime(f.p[j], f.exp[j], power, k, rest);
}

AtomPtr MakeAtom(Atom::Kind kind, const Lin& arg) {
  auto a = std::make_shared<Atom>();
  a->kind = kind;
  a->arg = arg;
  return a;
}

}  // namespace

void SplitPower(const fmpz_t n, int power, fmpz_t k, fmpz_t rest) {
  fmpz_one(k);
  fmpz_abs(rest, n);
  if (fmpz_is_zero(rest)) return;
  Z p, pk;
  Z cofactor;
  fmpz_set(cofactor.v, rest);
  fmpz_one(rest);
  if (fmpz_abs_fits_ui(cofactor.v)) {
    SplitWord(fmpz_get_ui(cofactor.v), power, k, rest);
    return;
  }
  {
    // The small primes that divide it are those of gcd(n, P), P the
    // product of every prime below kTrialBound: one gcd in place of some
    // 1,900 divisions. Each is then removed where it divides.
    Z left, g;
    fmpz_set(left.v, cofactor.v);
    fmpz_t product;
    fmpz_init_set_readonly(product, SmallPrimesProduct());
    fmpz_gcd(g.v, left.v, product);
    fmpz_clear_readonly(product);
    const auto take = [&](ulong q) {
      fmpz_set_ui(p.v, q);
      const slong e = fmpz_remove(left.v, left.v, p.v);
      fmpz_pow_ui(pk.v, p.v, static_cast<ulong>(e / power));
      fmpz_mul(k, k, pk.v);
      fmpz_pow_ui(pk.v, p.v, static_cast<ulong>(e % power));
      fmpz_mul(rest, rest, pk.v);
    };
    if (fmpz_abs_fits_ui(g.v)) {
      // A word, squarefree: its primes by FLINT's word routines.
      n_factor_t f;
      n_factor_init(&f);
      if (!fmpz_is_one(g.v)) n_factor(&f, fmpz_get_ui(g.v), 1);
      for (int j = 0; j < f.num; ++j) take(f.p[j]);
    } else {
      n_primes_t it;
      n_primes_init(it);
      for (ulong q = n_primes_next(it); q < kTrialBound; q = n_primes_next(it)) {
        if (fmpz_fdiv_ui(g.v, q) == 0) take(q);
      }
      n_primes_clear(it);
    }
    fmpz_set(cofactor.v, left.v);
  }
  if (fmpz_is_one(cofactor.v)) return;
  std::vector<Z> whole;
  if (fmpz_bits(cofactor.v) <= kFactorBits) {
    std::vector<std::pair<Z, ulong>> primes;
    flint_rand_t state;
    flint_randinit(state);
    SplitRest(cofactor.v, primes, whole, state);
    flint_randclear(state);
    for (const auto& pe : primes) {
      fmpz_pow_ui(pk.v, pe.first.v, pe.second / static_cast<ulong>(power));
      fmpz_mul(k, k, pk.v);
      fmpz_pow_ui(pk.v, pe.first.v, pe.second % static_cast<ulong>(power));
      fmpz_mul(rest, rest, pk.v);
    }
  } else {
    whole.push_back(cofactor);
  }
  // What was not split: only a perfect power of it as a whole is seen.
  if (whole.empty()) return;
  Z piece(1), root;
  for (const Z& w : whole) fmpz_mul(piece.v, piece.v, w.v);
  fmpz_root(root.v, piece.v, power);
  fmpz_pow_ui(pk.v, root.v, static_cast<ulong>(power));
  if (fmpz_equal(pk.v, piece.v)) {
    fmpz_mul(k, k, root.v);
  } else {
    fmpz_mul(rest, rest, piece.v);
  }
}

Surd SurdSqrt(const Q& r) {
  // √(n/d) = √(n d)/d = k√m / d.
  Surd s;
  Z nd, k;
  fmpz_mul(nd.v, fmpq_numref(r.v), fmpq_denref(r.v));
  SplitPower(nd.v, 2, k.v, s.m.v);
  Q kq(k.v);
  Q dq(fmpq_denref(r.v));
  if (fmpz_is_one(s.m.v)) {
    s.a = kq / dq;
  } else {
    s.b = kq / dq;
  }
  return s;
}

Term SqrtOf(const Q& r) {
  Term t;
  Q abs_r = r.Sign() < 0 ? -r : r;
  Surd s = SurdSqrt(abs_r);
  t.imag = r.Sign() < 0;
  if (s.b.IsZero()) {
    t.coef = s.a;
  } else {
    t.coef = s.b;
    t.atoms.push_back(MakeAtom(Atom::kSqrt, Rational(Q(s.m.v))));
  }
  return t;
}

int Sign(const Surd& s) {
  const int sa = s.a.Sign(), sb = s.b.Sign();
  if (sb == 0) return sa;
  if (sa == 0 || sa == sb) return sb;
  // Opposite signs: compare a² with b²m.
  Q b2m = s.b * s.b * Q(s.m.v);
  return fmpq_cmp((s.a * s.a).v, b2m.v) > 0 ? sa : sb;
}

Lin FromSurd(const Surd& s) {
  // Already in normal form: the rational term (if any) first, then b√m.
  Lin l = Rational(s.a);
  if (!s.b.IsZero()) {
    Term t;
    t.coef = s.b;
    t.atoms.push_back(MakeAtom(Atom::kSqrt, Rational(Q(s.m.v))));
    l.terms.push_back(std::move(t));
  }
  return l;
}

Lin SqrtOf(const Surd& in) {
  const int sign = Sign(in);
  if (sign == 0) return Lin();
  Surd s = in;
  if (sign < 0) {
    s.a = -s.a;
    s.b = -s.b;
  }
  Lin out;
  if (s.b.IsZero()) {
    out = Single(SqrtOf(s.a));
  } else {
    // a² - b²m = n² with a > 0: √(a + b√m) = √((a + n)/2) ± √((a - n)/2).
    Q norm = s.a * s.a - s.b * s.b * Q(s.m.v);
    Surd root;
    if (s.a.Sign() > 0 && norm.Sign() >= 0) root = SurdSqrt(norm);
    if (s.a.Sign() > 0 && norm.Sign() >= 0 && root.b.IsZero()) {
      const Q half(1, 2);
      Term p = SqrtOf((s.a + root.a) * half);
      Term q = SqrtOf((s.a - root.a) * half);
      if (s.b.Sign() < 0) q.coef = -q.coef;
      out = Sum(Single(p), Single(q));
    } else if (s.a.IsZero()) {
      // √(b√m) = ∜(b²m): b²m = n/d, ∜(n d³)/d, fourth powers out.
      Q r = s.b * s.b * Q(s.m.v);
      Z nd3, k, rest, d3;
      fmpz_pow_ui(d3.v, fmpq_denref(r.v), 3);
      fmpz_mul(nd3.v, fmpq_numref(r.v), d3.v);
      SplitPower(nd3.v, 4, k.v, rest.v);
      Term t;
      t.coef = Q(k.v) / Q(fmpq_denref(r.v));
      if (!fmpz_is_one(rest.v)) {
        auto a = std::make_shared<Atom>();
        a->kind = Atom::kRoot4;
        a->arg = Rational(Q(rest.v));
        t.atoms.push_back(a);
      }
      out = Single(t);
    } else {
      // Left nested: √(U/D) = √(U D)/D with U D integral, and a square
      // factor of its content taken out.
      Z den(1);
      fmpz_lcm(den.v, fmpq_denref(s.a.v), fmpq_denref(s.b.v));
      Q dq(den.v);
      Q ia = s.a * dq * dq, ib = s.b * dq * dq;  // (U D) coefficients
      Z g, k, rest;
      fmpz_gcd(g.v, fmpq_numref(ia.v), fmpq_numref(ib.v));
      SplitPower(g.v, 2, k.v, rest.v);
      Q k2 = Q(k.v) * Q(k.v);
      Surd inner{ia / k2, ib / k2, s.m};
      Term t;
      t.coef = Q(k.v) / dq;
      auto a = std::make_shared<Atom>();
      a->kind = Atom::kSqrt;
      a->arg = FromSurd(inner);
      t.atoms.push_back(a);
      out = Single(t);
    }
  }
  if (sign < 0) out = Times(out, Term{Int(1), true, {}});
  return out;
}

Lin CbrtOf(const Surd& in) {
  const int sign = Sign(in);
  if (sign == 0) return Lin();
  Surd s = in;
  if (sign < 0) {
    s.a = -s.a;
    s.b = -s.b;
  }
  Lin out;
  if (s.b.IsZero()) {
    // ∛(n/d) = ∛(n d²)/d, cubes out.
    Z nd2, k, rest;
    fmpz_mul(nd2.v, fmpq_denref(s.a.v), fmpq_denref(s.a.v));
    fmpz_mul(nd2.v, nd2.v, fmpq_numref(s.a.v));
    SplitPower(nd2.v, 3, k.v, rest.v);
    Term t;
    t.coef = Q(k.v) / Q(fmpq_denref(s.a.v));
    if (!fmpz_is_one(rest.v)) t.atoms.push_back(MakeAtom(Atom::kCbrt, Rational(Q(rest.v))));
    out = Single(t);
  } else {
    // ∛s = ∛(s D³)/D, s D³ = A + B√m integral (in integers: A = a D³),
    // a cube k³ of gcd(A, B) taken out.
    Z den(1), d2, ia, ib, g, k, rest, k3;
    fmpz_lcm(den.v, fmpq_denref(s.a.v), fmpq_denref(s.b.v));
    fmpz_mul(d2.v, den.v, den.v);
    fmpz_divexact(ia.v, den.v, fmpq_denref(s.a.v));
    fmpz_mul(ia.v, ia.v, fmpq_numref(s.a.v));
    fmpz_mul(ia.v, ia.v, d2.v);
    fmpz_divexact(ib.v, den.v, fmpq_denref(s.b.v));
    fmpz_mul(ib.v, ib.v, fmpq_numref(s.b.v));
    fmpz_mul(ib.v, ib.v, d2.v);
    fmpz_gcd(g.v, ia.v, ib.v);
    SplitPower(g.v, 3, k.v, rest.v);
    fmpz_pow_ui(k3.v, k.v, 3);
    fmpz_divexact(ia.v, ia.v, k3.v);
    fmpz_divexact(ib.v, ib.v, k3.v);
    const Surd inner{Q(ia.v), Q(ib.v), s.m};
    Term t;
    fmpq_set_fmpz_frac(t.coef.v, k.v, den.v);
    t.atoms.push_back(MakeAtom(Atom::kCbrt, FromSurd(inner)));
    out = Single(t);
  }
  if (sign < 0) out = Scale(out, Int(-1));
  return out;
}

}  // namespace forms
}  // namespace exact
