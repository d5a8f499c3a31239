// The proof that a quartic has no short form from its factorisation
// patterns modulo small primes, against FLINT's factorisation over Z of
// the quartic and of its resolvent cubic.

#include "forms/patterns.h"

#include <gtest/gtest.h>

#include <flint/fmpz_poly_factor.h>

#include <random>
#include <string>
#include <vector>

#include "forms/modular.h"
#include "forms/values.h"

namespace {

using exact::forms::ZPoly;

// f (degree 4) irreducible over Q, and its resolvent without a rational
// root: FLINT's complete factorisations say so.
bool NoShortFormByFactoring(const fmpz_poly_t f) {
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor(factors, f);
  const bool irreducible =
      factors->num == 1 && factors->exp[0] == 1 && fmpz_poly_degree(factors->p + 0) == 4;
  fmpz_poly_factor_clear(factors);
  if (!irreducible) return false;
  ZPoly resolvent;
  exact::forms::IntegerResolvent(f, resolvent.v);
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor(factors, resolvent.v);
  bool linear = false;
  for (slong i = 0; i < factors->num; ++i) linear |= fmpz_poly_degree(factors->p + i) == 1;
  fmpz_poly_factor_clear(factors);
  return !linear;
}

// The polynomial of the coefficients, highest first.
ZPoly Poly(const std::vector<std::string>& c) {
  ZPoly p;
  exact::forms::Z z;
  for (std::size_t i = 0; i < c.size(); ++i) {
    fmpz_set_str(z.v, c[i].c_str(), 10);
    fmpz_poly_set_coeff_fmpz(p.v, static_cast<slong>(c.size() - 1 - i), z.v);
  }
  return p;
}

TEST(Patterns, DecideTheTypicalAndRefuseTheShort) {
  struct Row {
    const char* name;
    std::vector<std::string> coefficients;
    bool decided;
  };
  const std::string huge(300, '7');
  const Row rows[] = {
      {"S4", {"1", "0", "0", "1", "1"}, true},
      {"A4", {"1", "0", "0", "8", "12"}, true},
      {"S4, negative lead", {"-3", "1", "0", "0", "-1"}, true},
      // Every prime of the first word divides the lead: the second decides.
      {"lead 2·3·…·47", {"614889782588491410", "0", "0", "1", "1"}, true},
      {"300 digits", {huge, "-" + huge, "1", huge, "2"}, true},
      {"x^4 + 1 (reducible modulo every prime)", {"1", "0", "0", "0", "1"}, false},
      {"x^4 - 10x^2 + 1", {"1", "0", "-10", "0", "1"}, false},
      {"x^4 - 2 (D4)", {"1", "0", "0", "0", "-2"}, false},
      {"x^4 + 4x^2 + 2 (C4)", {"1", "0", "4", "0", "2"}, false},
      // (x² + 2)(x² + 5): modulo 5 its only root, 0, is double, and modulo
      // 13 it has none; a simple root is what shows the cubic.
      {"(x^2 + 2)(x^2 + 5)", {"1", "0", "7", "0", "10"}, false},
      // (2x - 1)(x³ + x + 1): modulo 2 the degree drops and no root is
      // left, though 1/2 is one.
      {"(2x - 1)(x^3 + x + 1)", {"2", "-1", "2", "1", "-1"}, false},
      {"a cubic", {"0", "1", "0", "1", "1"}, false},
  };
  for (const Row& row : rows) {
    const ZPoly f = Poly(row.coefficients);
    EXPECT_EQ(exact::forms::PatternsShowNoShortForm(f.v), row.decided) << row.name;
    if (fmpz_poly_degree(f.v) == 4) {
      EXPECT_EQ(NoShortFormByFactoring(f.v), row.decided) << row.name;
    }
  }
}

// Random quartics of several sizes, and reducible ones built to look
// irreducible modulo many primes: the proof never claims what the
// factorisations deny.
TEST(Patterns, NeverClaimWhatFactoringDenies) {
  std::mt19937_64 rng(18);
  const auto random = [&](long bound) {
    return std::uniform_int_distribution<long>(-bound, bound)(rng);
  };
  // A lead with small prime factors, so that primes are skipped.
  const auto lead = [&] {
    const long small[] = {1, 2, 3, 6, 30, 210, 2310, 30030};
    return small[rng() % 8] * (1 + static_cast<long>(rng() % 5)) * (rng() % 2 ? 1 : -1);
  };
  std::size_t claimed = 0;
  for (int n = 0; n < 4000; ++n) {
    ZPoly f, g, h;
    switch (n % 6) {
      case 0:  // random, small and large
        for (int k = 0; k < 4; ++k) fmpz_poly_set_coeff_si(f.v, k, random(n % 12 == 0 ? 1L << 40 : 20));
        fmpz_poly_set_coeff_si(f.v, 4, lead());
        break;
      case 1:  // a linear factor times a cubic
        fmpz_poly_set_coeff_si(g.v, 1, lead());
        fmpz_poly_set_coeff_si(g.v, 0, random(9));
        for (int k = 0; k < 3; ++k) fmpz_poly_set_coeff_si(h.v, k, random(9));
        fmpz_poly_set_coeff_si(h.v, 3, lead());
        fmpz_poly_mul(f.v, g.v, h.v);
        break;
      case 2:  // two quadratics, often both irreducible
        for (ZPoly* q : {&g, &h}) {
          for (int k = 0; k < 2; ++k) fmpz_poly_set_coeff_si(q->v, k, random(12));
          fmpz_poly_set_coeff_si(q->v, 2, lead());
        }
        fmpz_poly_mul(f.v, g.v, h.v);
        break;
      case 3:  // a quadratic squared, or with a double linear factor
        for (int k = 0; k < 2; ++k) fmpz_poly_set_coeff_si(g.v, k, random(9));
        fmpz_poly_set_coeff_si(g.v, 2, lead());
        if (n % 12 == 3) {
          fmpz_poly_mul(f.v, g.v, g.v);
        } else {
          fmpz_poly_set_coeff_si(h.v, 1, 1);
          fmpz_poly_set_coeff_si(h.v, 0, random(9));
          fmpz_poly_mul(h.v, h.v, h.v);
          fmpz_poly_mul(f.v, g.v, h.v);
        }
        break;
      case 4:  // biquadratics a x^4 + p x^2 + q (a rational resolvent root)
        fmpz_poly_set_coeff_si(f.v, 4, lead());
        fmpz_poly_set_coeff_si(f.v, 2, random(40));
        fmpz_poly_set_coeff_si(f.v, 0, random(40));
        break;
      default: {  // the same shifted by a rational s = u / 2: 16 f((2x - u)/2)
        const long a = lead(), p = random(30), q = random(30), u = random(7);
        // y = 2x - u; 16 (a (y/2)^4 + p (y/2)^2 + q) = a y^4 + 4p y^2 + 16q
        ZPoly y, y2, y4;
        fmpz_poly_set_coeff_si(y.v, 1, 2);
        fmpz_poly_set_coeff_si(y.v, 0, -u);
        fmpz_poly_mul(y2.v, y.v, y.v);
        fmpz_poly_mul(y4.v, y2.v, y2.v);
        fmpz_poly_scalar_mul_si(f.v, y4.v, a);
        fmpz_poly_scalar_addmul_si(f.v, y2.v, 4 * p);
        fmpz_poly_set_coeff_si(g.v, 0, 16 * q);
        fmpz_poly_add(f.v, f.v, g.v);
      }
    }
    if (fmpz_poly_degree(f.v) != 4) continue;
    fmpz_poly_primitive_part(f.v, f.v);
    if (!exact::forms::PatternsShowNoShortForm(f.v)) continue;
    ++claimed;
    char* s = fmpz_poly_get_str(f.v);
    EXPECT_TRUE(NoShortFormByFactoring(f.v)) << s;
    flint_free(s);
  }
  EXPECT_GT(claimed, 300u);  // the random ones are decided, mostly
}

// f has a rational root: FLINT's factorisation has a linear factor.
bool HasRationalRoot(const fmpz_poly_t f) {
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor(factors, f);
  bool linear = false;
  for (slong i = 0; i < factors->num; ++i) linear |= fmpz_poly_degree(factors->p + i) == 1;
  fmpz_poly_factor_clear(factors);
  return linear;
}

// Cubics and quartics, random and with a rational root whose denominator
// shares small primes with the lead: no root modulo a prime is claimed
// only where FLINT finds no linear factor; and it is claimed for the
// typical cubic.
TEST(Patterns, RootlessOnlyWithoutARationalRoot) {
  std::mt19937_64 rng(3);
  const auto random = [&](long bound) {
    return std::uniform_int_distribution<long>(-bound, bound)(rng);
  };
  std::size_t claimed = 0;
  for (int n = 0; n < 3000; ++n) {
    const int degree = 3 + n % 2;
    ZPoly f, g, h;
    if (n % 3 == 0) {
      for (int k = 0; k < degree; ++k) fmpz_poly_set_coeff_si(f.v, k, random(n % 9 == 0 ? 1L << 50 : 30));
      fmpz_poly_set_coeff_si(f.v, degree, 1 + static_cast<long>(rng() % 60));
    } else {
      // (d x - u) times a random factor, d with small primes.
      const long d[] = {1, 2, 3, 4, 6, 10, 30, 210};
      fmpz_poly_set_coeff_si(g.v, 1, d[rng() % 8]);
      fmpz_poly_set_coeff_si(g.v, 0, random(9));
      for (int k = 0; k < degree - 1; ++k) fmpz_poly_set_coeff_si(h.v, k, random(20));
      fmpz_poly_set_coeff_si(h.v, degree - 1, 1 + static_cast<long>(rng() % 6));
      fmpz_poly_mul(f.v, g.v, h.v);
    }
    if (fmpz_poly_degree(f.v) != degree || fmpz_is_zero(f.v->coeffs)) continue;
    if (!exact::forms::ShownRootless(f.v)) continue;
    ++claimed;
    char* s = fmpz_poly_get_str(f.v);
    EXPECT_FALSE(HasRationalRoot(f.v)) << s;
    flint_free(s);
  }
  EXPECT_GT(claimed, 500u);
  // x³ - 2 has no root modulo 7; x³ - 3x + 1 (cyclic) none modulo 2.
  EXPECT_TRUE(exact::forms::ShownRootless(Poly({"1", "0", "0", "-2"}).v));
  EXPECT_TRUE(exact::forms::ShownRootless(Poly({"1", "0", "-3", "1"}).v));
  EXPECT_FALSE(exact::forms::ShownRootless(Poly({"2", "-1", "2", "-1"}).v));  // (2x - 1)(x² + 1)
}

}  // namespace
