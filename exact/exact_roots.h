#pragma once

// The exact roots of the equation as the user typed it.
//
// The five coefficient texts are read as exact rationals (the syntax of the
// number text conversion: blanks, sign, digits, one separator, exponent), so
// "0,1" is 1/10 and "1e-400" is not zero. The leading coefficients that are
// exactly zero are dropped; the roots of what remains are isolated with
// certified enclosures (Arb) and each part is rounded to decimal only when
// the whole enclosure rounds to the same digits.
//
// Nothing here uses the floating-point layer of the closed-form solvers:
// no Store(), no flags, no FloatError.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace exact {

enum class Status {
  kCertified,    // every root isolated and every part rounded
  kAll,          // all five coefficients are zero: every number is a root
  kNone,         // a non-zero constant: no root
  kUncertified,  // the budget ran out first; roots hold the best enclosures
};

// A correctly rounded decimal: (negative ? -1 : 1) * d1.d2d3... * 10^exponent,
// digits without trailing zeros ("2" for 2.000...), "0" for zero (exponent 0).
struct Decimal {
  bool negative = false;
  std::string digits = "0";
  std::int64_t exponent = 0;
};

// A closed interval [mid - rad, mid + rad] as decimal texts ("." separator),
// written with enough digits to be exact for the binary midpoint and
// rounded outwards for the radius.
struct Enclosure {
  std::string mid = "0";
  std::string rad = "0";
};

struct ExactRoot {
  // Both parts to 17 significant digits; an exact real root has im "0".
  Decimal re17, im17;
  int multiplicity = 1;
  // True when both parts are proved to round to re17 and im17.
  bool certified = false;
};

// The work one equation may take. It is counted in steps and bits, not in
// time, so that one input gives the same result on any machine and under
// any load: a working precision of at most max_precision bits, and at most
// max_work units of work, one unit being a root times a Durand-Kerner step
// or a validation at 64 bits (d roots at p bits cost d^2 (p / 64)^1.5 or
// so; a unit takes about a tenth of a microsecond). The hardest equations
// of the benchmark and adversarial sets take under 35,000 units; the
// default is more than ten times that. guard_seconds is a last resort
// against a fault in that count, not a budget: far above the slowest
// equation the work allows (about 0.1 s), it is never what decides a
// result.
struct Budget {
  long max_precision = 1 << 16;
  long max_work = 400000;
  double guard_seconds = 2.0;
  // The ordinary equation first tries a fast path in double-double
  // arithmetic with its own proof (exact/fast_solve.cpp), with answers
  // identical to the Arb path's; false sends every equation to the Arb
  // path, so that both can be run and compared. The fast path is taken only
  // with a budget at least the default one, as the Arb path would then
  // certify the same roots.
  bool fast = true;
};

namespace detail {
struct State;
}

struct Result {
  Status status = Status::kNone;
  int degree = 0;                 // of the equation as typed
  std::vector<ExactRoot> roots;   // distinct roots in display order
  // The integer polynomial would be too large to work on (more than 4000
  // digits in a coefficient once the denominators are cleared): status
  // kUncertified, no roots.
  bool too_large = false;
  // The work units spent (see Budget).
  long work = 0;
  // The enclosures behind Round, EnclosureOf and NearestRoot.
  std::shared_ptr<const detail::State> state;
};

// Solves the equation typed as texts[0] * x^4 + ... + texts[4] with the given
// decimal separator (one UTF-8 character). Texts must be ones the number
// text conversion accepts; anything else gives kNone with no roots (the
// caller has already refused it). Order: real roots ascending, then the
// complex pairs by ascending real part, each pair's positive imaginary part
// first.
Result Solve(const std::array<std::string, 5>& texts, const std::string& separator,
             const Budget& budget = Budget());

// One part of root i (imaginary when imag) correctly rounded to `digits`
// significant digits (1 to 40). False when the enclosure does not decide
// the rounding; out is then the rounding of the midpoint.
bool Round(const Result& result, std::size_t i, bool imag, int digits, Decimal& out);

// An enclosure of one part of root i (imaginary when imag), written on
// demand: the texts cost more than the solve itself and few callers need
// them. Zeros for an index out of range.
Enclosure EnclosureOf(const Result& result, std::size_t i, bool imag);

// The root of result nearest to re + i*im (by distance), and the distance
// from it relative to its modulus (the plain distance when it is 0), as a
// double (HUGE_VAL when out of range). -1 and NaN when there is no root.
// Both come from the enclosures, narrowed where they do not tell, and the
// point taken exactly (a double is a dyadic rational), so they depend on
// the equation and the point alone: roots equally near (to 8192 bits) give
// the first in display order; the error is 0 only for a point that is the
// root itself, is otherwise the exact error rounded to nearest, ties to
// even (an irrational one so near a rounding boundary that 8192 bits do
// not tell would be its midpoint's rounding), and the smallest subnormal
// for an error below the double range.
struct Nearest {
  std::ptrdiff_t index = -1;
  double error = 0.0;
};
Nearest NearestRoot(const Result& result, double re, double im);

// FLINT and Arb keep caches per thread; a thread that has used this layer
// calls this before it ends so that it leaves nothing behind (the main
// thread need not: its caches live until the process ends).
void ReleaseThreadCaches();

// "%.17g"-like text of a decimal: "2", "-0.5", "1.0000000000000001e+400",
// with "." or the given separator.
std::string ToText(const Decimal& d, const std::string& separator = ".");

}  // namespace exact
