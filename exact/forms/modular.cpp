#include "modular.h"

#include <flint/nmod_poly.h>

#include "patterns.h"

namespace exact {
namespace forms {
namespace {

// Random quartics are irreducible modulo about a quarter of the primes,
// cubics without a rational root have no root modulo about a third: a
// few dozen primes leave few such polynomials unproved.
constexpr ulong kPrimes[] = {101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157};

bool IrreducibleModSome(const fmpz_poly_t f) {
  const slong d = fmpz_poly_degree(f);
  for (ulong p : kPrimes) {
    if (fmpz_fdiv_ui(f->coeffs + d, p) == 0) continue;  // the degree drops
    nmod_poly_t r;
    nmod_poly_init(r, p);
    fmpz_poly_get_nmod_poly(r, f);
    const bool irreducible = nmod_poly_is_irreducible(r) != 0;
    nmod_poly_clear(r);
    if (irreducible) return true;
  }
  return false;
}

}  // namespace

bool ShownIrreducible(const fmpz_poly_t f) {
  // A cubic without a root modulo a prime is irreducible there: word
  // evaluations in place of FLINT's irreducibility test, which for a
  // reducible cubic with long coefficients cost some 0.1 ms in vain.
  if (fmpz_poly_degree(f) == 3) return ShownRootless(f);
  return fmpz_poly_degree(f) >= 2 && IrreducibleModSome(f);
}

bool ShownNoRationalRoot(const fmpz_poly_t g) {
  // A rational root n/d has d | the leading coefficient, so modulo a prime
  // that does not divide it, n/d is a root too: every residue is tried
  // (a few hundred word operations for these small primes).
  const slong d = fmpz_poly_degree(g);
  if (d < 1) return false;
  for (ulong p : kPrimes) {
    ulong c[5];
    if (d > 4) return false;
    for (slong k = 0; k <= d; ++k) c[k] = fmpz_fdiv_ui(g->coeffs + k, p);
    if (c[d] == 0) continue;
    bool root = false;
    for (ulong x = 0; x < p && !root; ++x) {
      ulong v = c[d];
      for (slong k = d - 1; k >= 0; --k) v = (v * x + c[k]) % p;
      root = v == 0;
    }
    if (!root) return true;
  }
  return false;
}

void IntegerResolvent(const fmpz_poly_t f, fmpz_poly_t out) {
  const fmpz *e = f->coeffs, *d = f->coeffs + 1, *c = f->coeffs + 2, *b = f->coeffs + 3,
             *a = f->coeffs + 4;
  fmpz_t t, u;
  fmpz_init(t);
  fmpz_init(u);
  fmpz_poly_zero(out);
  fmpz_poly_set_coeff_si(out, 3, 1);
  fmpz_neg(t, c);
  fmpz_poly_set_coeff_fmpz(out, 2, t);
  fmpz_mul(t, b, d);
  fmpz_mul(u, a, e);
  fmpz_submul_ui(t, u, 4);
  fmpz_poly_set_coeff_fmpz(out, 1, t);
  fmpz_mul(t, b, b);
  fmpz_mul(t, t, e);
  fmpz_mul(u, u, c);  // ace
  fmpz_submul_ui(t, u, 4);
  fmpz_mul(u, d, d);
  fmpz_addmul(t, u, a);
  fmpz_neg(t, t);
  fmpz_poly_set_coeff_fmpz(out, 0, t);
  fmpz_clear(t);
  fmpz_clear(u);
}

}  // namespace forms
}  // namespace exact
