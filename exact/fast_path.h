#pragma once

// The fast path of the exact roots: the ordinary equation solved in
// double-double arithmetic with a complete bound of every rounding, taken
// when each of its steps decides and leaving the equation to the Arb path
// (solve.cpp) otherwise. Its answers are those of the Arb path: the same
// roots, each part the correct 17-digit rounding of the root, in the same
// order; for everything else a result of it asks the Arb path, once.
//
// fast_read.cpp     the texts as exact integer coefficients, when they fit
// fast_approx.cpp   the roots approximated and polished
// fast_refine.cpp   near roots polished together, when the proof fails
// fast_certify.cpp  the disks about them, proved to hold one root each
// fast_round.cpp    the 17-digit rounding of the common part
// fast_solve.cpp    the steps in turn, and the result they fill
// fast_exact.h      the exact route, for what the double-double proof
//                   leaves: multiple and rational roots, radicals

#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "exact_roots.h"
#include "fast_dd.h"

namespace exact {
namespace detail {
namespace fast {

// The equation times a power of ten, a[0] + a[1] x + ... + a[degree]
// x^degree, each coefficient a double-double within a relative
// kCoefficientError of the exact one, and between 1 and 10^kMaxSpread in
// magnitude.
constexpr double kCoefficientError = 0x1p-100;
// The most decimal orders of magnitude the digits of the coefficients may
// span. The roots then lie within 2 10^48 and above 10^-49 in modulus, so
// the largest term of Horner's rule in double-double, a_4 x^4 < 10^241,
// and the square of p' in the iteration's division, below 10^292, stay
// finite; beyond it they may not.
constexpr int kMaxSpread = 48;
// The roots at zero are split off: the equation as typed is x^zeros times
// this one, of degree typed_degree.
struct Coefficients {
  int degree = 0;
  DD a[5];
  int zeros = 0;
  int typed_degree = 0;
  // The same coefficients exactly, of x^0 to x^4 of the equation as typed
  // (roots at zero and all): (negative ? -1 : 1) m 10^power.
  struct Exact {
    bool negative = false;
    std::uint64_t m = 0;
    int power = 0;
  } exact[5];
};

// The coefficient texts (texts[0] of x^4), the common power of ten taken
// out and the roots at zero split off. False when a text has more than 19
// significant digits, when the digits span more than kMaxSpread orders of
// magnitude, or when the degree without the roots at zero is below 2:
// those go to the Arb path.
bool ReadCoefficients(const std::array<std::string, 5>& texts, const std::string& separator,
                      Coefficients& out);

// Approximations of the roots: `real` real ones re[0..real) (imaginary part
// exactly 0), then the upper roots re[j] + i im[j] of `pairs` conjugate
// pairs, real + 2 pairs = degree. False when the iteration fails or its
// points are not of that shape (unsettled ones are still given); either
// way `points` keeps the iteration's points in doubles, before they are
// read as real roots and pairs, when it ran (`iterated`), for the near
// roots of points of no shape.
struct Approximation {
  int real = 0, pairs = 0;
  DD re[4], im[4];
  bool iterated = false;
  std::complex<double> points[4];
};
bool Approximate(const Coefficients& c, Approximation& out);

// The approximations of Approximate taken on by Aberth's steps with p and
// p' in double-double, near ones restarted apart, for the roots the
// iteration in doubles cannot tell apart; the real ones and the pairs
// read afresh. False, z untouched, when the result is not of that shape.
bool Refine(const Coefficients& c, Approximation& z);

// For each approximation j (the lower root of a pair shares the radius of
// its upper one) a radius r[j] such that the disk about it holds exactly
// one root of the equation; the disks of all degree roots pairwise apart,
// those of the pairs off the real axis. False when any of this is not
// proved.
bool Certify(const Coefficients& c, const Approximation& z, double r[4]);
// The first step of both proofs (fast_certify.cpp): all n points, the
// real ones, the upper roots, then their conjugates, and lower bounds of
// their distances; false when two of them are not shown apart.
bool AllPoints(const Approximation& z, DD x[4], DD y[4], double distance[4][4]);
// The last step of both proofs (fast_certify.cpp): the radii of the shown
// roots given, the conjugates' filled in from their upper roots', every
// two disks apart by the lower bounds distance[j][k] of their centres and
// the pairs' off the axis (y the imaginary parts), each sum with a margin
// for its own rounding; then r holds the shown roots' radii.
bool DisksApart(const Approximation& z, const double distance[4][4], const DD y[4], double radius[4],
                double r[4]);
// Order and equality of 17-digit parts and points, shared by the routes
// that publish disks (fast_solve.cpp): order[begin, end) sorted by the
// real parts of z (at most four).
void SortByReal(const Approximation& z, int* order, int begin, int end);
bool SameDecimal(const Decimal& a, const Decimal& b);

// The interval mid +- rad rounded to 17 significant digits, when every
// point of it rounds alike and this double-double test shows it; false
// leaves the decision to the exact rounding of balls (fast_round.cpp).
bool RoundInterval17(DD mid, double rad, Decimal& out);
// The same, what that test leaves decided by the exact rounding of the
// interval as a ball (fast_solve.cpp): false when its points do not all
// round alike.
bool RoundInterval(DD mid, double rad, Decimal& out);
// True when the interval mid +- rad is shown to hold a 17-digit rounding
// tie with points on either side, so that it cannot round
// (fast_wide_tie.cpp); false when it may round, or is not told cheaply.
bool HoldsTie(DD mid, double rad);

// A proved disk about a root in display order: mid +- rad in each part
// (the lower root of a pair with its imaginary part negated); an exact
// root at zero has zero and rad 0.
struct Disk {
  DD re, im;
  double rad = 0;
};

struct RootSteps;  // fast_nearest_point.h

// What a result of the fast path keeps: its 17-digit parts, its disks and
// exact coefficients for the root nearest a point, made into balls on the
// first such question, and the texts and budget for the Arb path's state,
// made on the first call that needs it (other digits, enclosures).
// Which route proved a result: the double-double one keeps its disks for
// the nearest root; the exact and the wide one (fast_exact.h) keep none,
// and their nearest root is the Arb path's.
enum class Route { kArb, kDoubleDouble, kExact, kWide };

struct Origin {
  Route route = Route::kDoubleDouble;
  std::array<std::string, 5> texts;
  std::string separator;
  Budget budget;
  std::vector<Decimal> re17, im17;
  std::vector<Disk> disks;
  Coefficients::Exact exact[5];
  std::once_flag once;
  Result full;
  std::once_flag near_once;
  std::shared_ptr<const State> near;
  // The roots' Newton steps for the nearest-root error in floating point
  // (fast_nearest_point.cpp), made on the first question.
  std::once_flag step_once;
  std::shared_ptr<const RootSteps> steps;
};

// A fresh certified result of the typed degree, and the origin that lets
// the Arb path answer it later: the texts, and the budget with the fast
// path off so that path does not come back here.
inline std::shared_ptr<Origin> StartResult(Route route, const std::array<std::string, 5>& texts,
                                           const std::string& separator, const Budget& budget,
                                           int typed_degree, Result& result) {
  auto origin = std::make_shared<Origin>();
  origin->route = route;
  origin->texts = texts;
  origin->separator = separator;
  origin->budget = budget;
  origin->budget.fast = false;
  result = Result();
  result.status = Status::kCertified;
  result.degree = typed_degree;
  return origin;
}

}  // namespace fast

// Solves by the fast path; false, and result untouched, when some step
// does not decide.
bool FastSolve(const std::array<std::string, 5>& texts, const std::string& separator,
               const Budget& budget, Result& result);

// Whether result came from the fast path (for the tests and benchmarks
// that compare the two paths).
bool TookFastPath(const Result& result);
fast::Route RouteOf(const Result& result);

// The state that answers for a result: its own, or for a result of the
// fast path the Arb path's, computed on the first call.
const State* Answering(const State* state);

// The state that answers NearestRoot for a result: its own, or for a
// result of the fast path one made from its disks on the first call.
const State* Nearing(const State* state);

// Round for a result of the fast path where its own digits decide (17
// digits): true and out set; false when the Arb path's state must answer.
bool FastRound(const State* state, std::size_t i, bool imag, int digits, Decimal& out);

}  // namespace detail
}  // namespace exact
