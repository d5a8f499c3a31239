/*
 * Constructors initialise a FLINT or Arb object and destructors clear it, so an early return or a
 * continue in a caller releases its memory. The raw handle v is public, and callers pass it
 * straight to the C functions, which write their results through it. Copying is deleted because
 * two wrappers sharing one handle's memory would both clear it.
 */
#pragma once

// FLINT and Arb values that clean up after themselves. A move swaps the
// values, so that they can live in a vector.

#include <acb.h>
#include <acb_poly.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

namespace exact_check {

class Fmpz {
 public:
  Fmpz() { fmpz_init(v); }
  ~Fmpz() { fmpz_clear(v); }
  Fmpz(const Fmpz&) = delete;
  Fmpz& operator=(const Fmpz&) = delete;
  fmpz_t v;
};

class Fmpq {
 public:
  Fmpq() { fmpq_init(v); }
  ~Fmpq() { fmpq_clear(v); }
  Fmpq(const Fmpq&) = delete;
  Fmpq& operator=(const Fmpq&) = delete;
  // Delegating to Fmpq() makes v a valid zero before the swap, so other is left holding 0 and can
  // still be cleared.
  Fmpq(Fmpq&& other) noexcept : Fmpq() { fmpq_swap(v, other.v); }
  Fmpq& operator=(Fmpq&& other) noexcept {
    fmpq_swap(v, other.v);
    return *this;
  }
  fmpq_t v;
};

class FmpzPoly {
 public:
  FmpzPoly() { fmpz_poly_init(v); }
  ~FmpzPoly() { fmpz_poly_clear(v); }
  FmpzPoly(const FmpzPoly&) = delete;
  FmpzPoly& operator=(const FmpzPoly&) = delete;
  fmpz_poly_t v;
};

class FmpqPoly {
 public:
  FmpqPoly() { fmpq_poly_init(v); }
  ~FmpqPoly() { fmpq_poly_clear(v); }
  FmpqPoly(const FmpqPoly&) = delete;
  FmpqPoly& operator=(const FmpqPoly&) = delete;
  FmpqPoly(FmpqPoly&& other) noexcept : FmpqPoly() { fmpq_poly_swap(v, other.v); }
  FmpqPoly& operator=(FmpqPoly&& other) noexcept {
    fmpq_poly_swap(v, other.v);
    return *this;
  }
  fmpq_poly_t v;
};

class SquarefreeFactors {
 public:
  SquarefreeFactors() { fmpz_poly_factor_init(v); }
  ~SquarefreeFactors() { fmpz_poly_factor_clear(v); }
  SquarefreeFactors(const SquarefreeFactors&) = delete;
  SquarefreeFactors& operator=(const SquarefreeFactors&) = delete;
  fmpz_poly_factor_t v;
};

class Arb {
 public:
  Arb() { arb_init(v); }
  ~Arb() { arb_clear(v); }
  Arb(const Arb&) = delete;
  Arb& operator=(const Arb&) = delete;
  arb_t v;
};

class Acb {
 public:
  Acb() { acb_init(v); }
  ~Acb() { acb_clear(v); }
  Acb(const Acb&) = delete;
  Acb& operator=(const Acb&) = delete;
  Acb(Acb&& other) noexcept : Acb() { acb_swap(v, other.v); }
  Acb& operator=(Acb&& other) noexcept {
    acb_swap(v, other.v);
    return *this;
  }
  acb_t v;
};

class AcbPoly {
 public:
  AcbPoly() { acb_poly_init(v); }
  ~AcbPoly() { acb_poly_clear(v); }
  AcbPoly(const AcbPoly&) = delete;
  AcbPoly& operator=(const AcbPoly&) = delete;
  acb_poly_t v;
};

class AcbVector {
 public:
  // The n entries start at zero. The destructor clears size of them, so size must keep the
  // allocated length.
  explicit AcbVector(slong n) : size(n), v(_acb_vec_init(n)) {}
  ~AcbVector() { _acb_vec_clear(v, size); }
  AcbVector(const AcbVector&) = delete;
  AcbVector& operator=(const AcbVector&) = delete;
  slong size;
  acb_ptr v;
};

// A closed interval of rationals.
struct Interval {
  // Both ends start at 0, the point {0}. Nothing here enforces lo <= hi: Meet on [0, 1] and [2, 3]
  // gives lo = 2, hi = 1, meaning empty.
  Fmpq lo, hi;
};

}  // namespace exact_check
