// An irreducible cubic, depressed to y³ + p y + q: with one real root,
// Cardano's real radicals ∛u + ∛v, u, v = -q/2 ± √Δ, Δ = q²/4 + p³/27 > 0
// (real cube roots, whose product is -p/3 as the formula needs); with
// three (Δ < 0, no real radicals exist), 2√(-p/3) cos(arccos(t)/3 - 2πk/3),
// t = (3q/2p)√(-3/p), and cos(angle·π) where arccos(t) is a known
// rational multiple of π.

#include "candidates.h"
#include "radicals.h"

namespace exact {
namespace forms {
namespace {

AtomPtr CosAtom(const Lin& t, int k) {
  auto a = std::make_shared<Atom>();
  a->kind = Atom::kCos;
  a->arg = t;
  a->k = k;
  return a;
}

// arccos(t)/π for the t whose arccos is a rational multiple of π with a
// square-root cosine: 0, ±1/2, ±√2/2, ±√3/2. False otherwise.
bool KnownAngle(const Term& t, Q& angle) {
  if (t.imag || t.atoms.size() > 1) return false;
  Z m(1);
  if (t.atoms.size() == 1) {
    const Atom& a = *t.atoms[0];
    if (a.kind != Atom::kSqrt || a.arg.terms.size() != 1) return false;
    fmpz_set(m.v, fmpq_numref(a.arg.terms[0].coef.v));
  }
  const bool negative = t.coef.Sign() < 0;
  const Q c = negative ? -t.coef : t.coef;
  Q base;
  if (fmpz_is_one(m.v) && fmpq_equal(c.v, Q(1, 2).v)) {
    base = Q(1, 3);
  } else if (fmpz_equal_si(m.v, 2) && fmpq_equal(c.v, Q(1, 2).v)) {
    base = Q(1, 4);
  } else if (fmpz_equal_si(m.v, 3) && fmpq_equal(c.v, Q(1, 2).v)) {
    base = Q(1, 6);
  } else {
    return false;
  }
  angle = negative ? Int(1) - base : base;
  return true;
}

}  // namespace

std::vector<RootSet> CubicRoots(const fmpz_poly_t f) { return CubicRoots(f, 3); }

std::vector<RootSet> CubicRoots(const fmpz_poly_t f, int count) {
  Q shift;
  std::vector<Q> g;
  Depress(f, shift, g);
  return DepressedCubicRoots(shift, g[1], g[0], count);
}

std::vector<RootSet> DepressedCubicRoots(const Q& shift, const Q& p, const Q& q, int count) {
  const Lin s = Rational(shift);
  const Q delta = q * q / Int(4) + p * p * p / Int(27);
  RootSet roots;
  if (delta.Sign() > 0) {
    const Surd r = SurdSqrt(delta);
    const Q half_q = -q / Int(2);
    Surd u{half_q + r.a, r.b, r.m}, v{half_q - r.a, -r.b, r.m};
    const Lin cu = CbrtOf(u), cv = CbrtOf(v);
    const Lin sum = Sum(cu, cv);
    if (count < 3) return {{Sum(s, sum)}};
    const Lin diff = Sum(cu, Scale(cv, Int(-1)));
    // The other two: -(∛u + ∛v)/2 ± i(√3/2)(∛u - ∛v).
    Term rot = SqrtOf(Int(3));
    rot.coef = Q(1, 2);
    rot.imag = true;
    const Lin mid = Scale(sum, Q(-1, 2));
    const Lin off = Times(diff, rot);
    roots = {Sum(s, sum), Sum(s, Sum(mid, off)), Sum(s, Sum(mid, Scale(off, Int(-1))))};
    return {roots};
  }
  if (p.Sign() >= 0) return {};  // Δ < 0 needs p < 0
  const Term amplitude = SqrtOf(-p / Int(3));
  Term t = SqrtOf(Int(-3) / p);
  t.coef = t.coef * (Int(3) * q / (Int(2) * p));
  Q angle;
  const bool known = KnownAngle(t, angle);
  for (int k = 0; k < (count < 3 ? 1 : 3); ++k) {
    Term root = amplitude;
    root.coef = root.coef * Int(2);
    if (known) {
      // (angle - 2k)/3, folded into [0, 1] (cos is even and 2-periodic
      // in units of π).
      Q a = (angle - Int(2 * k)) / Int(3);
      if (a.Sign() < 0) a = -a;
      while (fmpq_cmp_si(a.v, 2) >= 0) a = a - Int(2);
      if (fmpq_cmp_si(a.v, 1) > 0) a = Int(2) - a;
      auto atom = std::make_shared<Atom>();
      atom->kind = Atom::kCosPi;
      atom->angle = a;
      root.atoms.push_back(atom);
    } else {
      root.atoms.push_back(CosAtom(Single(t), k));
    }
    roots.push_back(Sum(s, Single(root)));
  }
  return {roots};
}

}  // namespace forms
}  // namespace exact
