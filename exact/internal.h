#pragma once

// Pieces shared by the files of the exact layer; not part of its interface.

#include <cstdint>
#include <string>

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include "exact_roots.h"

namespace exact {
namespace detail {

// An fmpz_t and an arb_t that clean up after themselves; an Arb can also
// live in a vector (a move swaps the balls).
class Fmpz {
 public:
  Fmpz() { fmpz_init(v); }
  ~Fmpz() { fmpz_clear(v); }
  Fmpz(const Fmpz&) = delete;
  Fmpz& operator=(const Fmpz&) = delete;
  operator fmpz*() { return v; }
  fmpz_t v;
};

class Arb {
 public:
  Arb() { arb_init(v); }
  ~Arb() { arb_clear(v); }
  Arb(const Arb&) = delete;
  Arb& operator=(const Arb&) = delete;
  Arb(Arb&& other) noexcept : Arb() { arb_swap(v, other.v); }
  Arb& operator=(Arb&& other) noexcept {
    arb_swap(v, other.v);
    return *this;
  }
  arb_t v;
};

// A coefficient text read exactly: (negative ? -1 : 1) * digits * 10^scale,
// digits without leading or trailing zeros (empty for zero).
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  std::int64_t scale = 0;
};

// The grammar of the coefficient texts: blanks, a sign, digits, the
// separator (one code point, "." otherwise) and digits, an exponent whose
// digits stop once it reaches 500, blanks. False for anything else.
bool ReadDecimal(const std::string& text, const std::string& separator, DecimalNumber& out);

// x rounded to `digits` significant digits. True when every point of the
// ball rounds to the same decimal; otherwise out is the rounding of the
// midpoint.
bool RoundBall(const arb_t x, int digits, Decimal& out);
// q correctly rounded (ties to even) to `digits` significant digits.
void RoundRational(const fmpq_t q, int digits, Decimal& out);
// A decimal midpoint and radius whose interval holds x, the midpoint to
// about `digits` digits.
void Enclose(const arb_t x, int digits, Decimal& mid, Decimal& rad);
// The midpoint of x rounded to nearest (ties to even).
void RoundMid(const arb_t x, int digits, Decimal& out);
// An upper bound of |x| with `digits` significant digits.
void RoundUp(const arb_t x, int digits, Decimal& out);
// x in extended precision (nearest, through two doubles); x within the
// double range.
long double ToLongDouble(const arf_t x);

// One part of a root: an exact rational, or a ball.
struct Part {
  Part() {
    arb_init(ball);
    fmpq_init(value);
  }
  ~Part() {
    arb_clear(ball);
    fmpq_clear(value);
  }
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  Part(Part&& other) noexcept : Part() { Swap(other); }
  Part& operator=(Part&& other) noexcept {
    Swap(other);
    return *this;
  }
  void Swap(Part& other) {
    arb_swap(ball, other.ball);
    fmpq_swap(value, other.value);
    std::swap(is_exact, other.is_exact);
  }
  void SetExact(const fmpq_t q, slong prec) {
    is_exact = true;
    fmpq_set(value, q);
    arb_set_fmpq(ball, q, prec);
  }
  bool Round(int digits, Decimal& out) const {
    if (is_exact) {
      RoundRational(value, digits, out);
      return true;
    }
    return RoundBall(ball, digits, out);
  }

  arb_t ball;
  fmpq_t value;
  bool is_exact = false;
};

struct RootParts {
  Part re, im;
};

}  // namespace detail
}  // namespace exact
