#include "modular.h"

#include <flint/nmod_poly.h>

namespace exact {
namespace forms {
namespace {

// Random quartics are irreducible modulo about a quarter of the primes,
// cubics without a rational root have no root modulo about a third: a
// few dozen primes leave few such polynomials unproved.
constexpr ulong kPrimes[] = {101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157,
                             163, 167, 173, 179, 181, 191, 193, 197, 199, 211, 223, 227};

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
  return fmpz_poly_degree(f) >= 2 && IrreducibleModSome(f);
}

bool ShownNoRationalRoot(const fmpz_poly_t g) {
  // A cubic without a root modulo p is irreducible there.
  return fmpz_poly_degree(g) == 3 && IrreducibleModSome(g);
}

}  // namespace forms
}  // namespace exact
