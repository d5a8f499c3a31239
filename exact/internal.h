#pragma once

// What the files of the exact layer share: owned Arb and FLINT values, the
// decimal rounding, the bounds, the work meter, the integer polynomials and
// the maps between variables, the isolator of one factor, and the state a
// result keeps. Not part of the layer's interface.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <acb.h>
#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>
#include <flint/ulong_extras.h>

#include "exact_roots.h"

namespace exact {
namespace detail {

// One Arb or FLINT value that initialises and clears itself. It passes
// wherever the library takes its `_t` (an array of one struct), reads
// through -> as the library's macros do (arb_midref, acb_realref), and
// moves by swapping, so it can live in a vector. Ops holds the library's
// init, clear and swap (many are static inline functions there, so they
// are called from here rather than passed).
template <class T, class Ops>
class Owned {
 public:
  Owned() { Ops::Init(v); }
  ~Owned() { Ops::Clear(v); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : Owned() { Ops::Swap(v, other.v); }
  Owned& operator=(Owned&& other) noexcept {
    Ops::Swap(v, other.v);
    return *this;
  }
  operator T*() { return v; }
  operator const T*() const { return v; }
  T* operator->() { return v; }
  const T* operator->() const { return v; }
  T v[1];
};

#define QUARTIC_EXACT_OPS(name, type, prefix)                        \
  struct name {                                                      \
    static void Init(type* x) { prefix##_init(x); }                  \
    static void Clear(type* x) { prefix##_clear(x); }                \
    static void Swap(type* x, type* y) { prefix##_swap(x, y); }      \
  }
QUARTIC_EXACT_OPS(FmpzOps, fmpz, fmpz);
QUARTIC_EXACT_OPS(FmpqOps, fmpq, fmpq);
QUARTIC_EXACT_OPS(ArfOps, arf_struct, arf);
QUARTIC_EXACT_OPS(MagOps, mag_struct, mag);
QUARTIC_EXACT_OPS(ArbOps, arb_struct, arb);
QUARTIC_EXACT_OPS(AcbOps, acb_struct, acb);
QUARTIC_EXACT_OPS(PolyOps, fmpz_poly_struct, fmpz_poly);
#undef QUARTIC_EXACT_OPS

using Fmpz = Owned<fmpz, FmpzOps>;
using Fmpq = Owned<fmpq, FmpqOps>;
using Arf = Owned<arf_struct, ArfOps>;
using Mag = Owned<mag_struct, MagOps>;
using Arb = Owned<arb_struct, ArbOps>;
using Acb = Owned<acb_struct, AcbOps>;
using Poly = Owned<fmpz_poly_struct, PolyOps>;

// The factors of an integer polynomial, as FLINT finds them.
class Factors {
 public:
  Factors() { fmpz_poly_factor_init(v); }
  ~Factors() { fmpz_poly_factor_clear(v); }
  Factors(const Factors&) = delete;
  Factors& operator=(const Factors&) = delete;
  fmpz_poly_factor_struct* operator->() { return v; }
  fmpz_poly_factor_t v;
};

// n complex balls.
class AcbVec {
 public:
  explicit AcbVec(slong n) : n_(n), v(_acb_vec_init(n)) {}
  ~AcbVec() { _acb_vec_clear(v, n_); }
  AcbVec(const AcbVec&) = delete;
  AcbVec& operator=(const AcbVec&) = delete;

 private:
  slong n_;

 public:
  acb_ptr v;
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
void Enclose(const arb_t x, int digits, Decimal& mid, Decimal& rad, int rad_digits = 3);
// x in extended precision (nearest, through two doubles); x within the
// double range.
long double ToLongDouble(const arf_t x);

// Integer polynomials whose largest coefficient would have more decimal
// digits than this are not worked on: the roots of such an equation
// (megabyte digit strings, or exponents hundreds apart on long digit
// strings) are given as not certified, without enclosures, at once.
// Within the bound the slowest step, the squarefree split, stays within
// milliseconds.
constexpr std::int64_t kMaxDigits = 4000;

// Whether two balls are proved apart: the distance of their midpoints,
// rounded towards zero, exceeds the sum of their radii. Much cheaper than
// an exact overlap test (it runs on every equation); "not apart" may still
// be disjoint.
inline bool Apart(const arb_t a, const arb_t b) {
  Arf distance;
  arf_sub(distance, arb_midref(a), arb_midref(b), 30, ARF_RND_DOWN);
  Mag radii;
  mag_add(radii, arb_radref(a), arb_radref(b));
  return arf_cmpabs_mag(distance, radii) > 0;
}

// Whether two balls are apart by enough that their published intervals
// are apart too. EnclosureOf writes a ball's midpoint to about its
// accuracy and adds that last digit's unit (at most about twice the
// radius) to the radius, rounded up, so each interval lies within 4.1
// radii of the ball's midpoint: balls whose midpoints are more than 8 times
// their radii apart publish intervals that do not meet.
inline bool ApartAsWritten(const arb_t a, const arb_t b) {
  Arf distance;
  arf_sub(distance, arb_midref(a), arb_midref(b), 30, ARF_RND_DOWN);
  Mag radii;
  mag_add(radii, arb_radref(a), arb_radref(b));
  mag_mul_2exp_si(radii, radii, 3);
  return arf_cmpabs_mag(distance, radii) > 0;
}

// The digits of re17 and im17.
constexpr int kDigits = 17;

// Exact roots keep a ball too, for ordering and distances.
constexpr slong kExactBallPrec = 256;

// A part that does not round although its ball is this many bits narrower
// than its value (71 more than 17 digits need) may lie on a rounding tie;
// a wider one only lacks precision.
constexpr slong kTieAccuracy = 128;

// One part of a root: an exact rational, or a ball.
struct Part {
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

  Arb ball;
  Fmpq value;
  bool is_exact = false;
};

struct RootParts {
  Part re, im;
};

// The work spent on one equation, counted so that one input costs the
// same on any machine and load. A Durand-Kerner step or a validation of a
// factor of degree d at precision p, in L = ceil(p / 64) limbs, costs
// d^2 L (4 + floor(sqrt(L))) / 4 units: d^2 products of L-limb numbers,
// whose cost grows about as L^1.5 over the precisions used here. A unit
// is about a tenth of a microsecond on a current core. The wall clock is a
// guard only, for a fault in that count: Budget::guard_seconds lies far
// above the slowest equation the work budget allows.
class Meter {
 public:
  explicit Meter(const Budget& budget)
      : limit_(budget.max_work),
        deadline_(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(
                          std::isfinite(budget.guard_seconds)
                              ? std::clamp(budget.guard_seconds, 0.0, 3600.0)
                              : 3600.0))) {}

  // Charges one step of a factor of degree d at precision prec; false
  // (and the step is not to be taken) once the budget is spent. The clock
  // is read every 16th step only: a step takes microseconds, and the
  // guard is seconds away.
  bool Spend(slong d, slong prec) {
    if (Exhausted()) return false;
    if (++steps_ % 16 == 0 && std::chrono::steady_clock::now() >= deadline_) {
      timed_out_ = true;
      return false;
    }
    const ulong limbs = static_cast<ulong>((prec + 63) / 64);
    const long cost = static_cast<long>(static_cast<ulong>(d * d) * limbs * (4 + n_sqrt(limbs)) / 4);
    if (cost > limit_ - used_) {
      used_ = limit_ + 1;
      return false;
    }
    used_ += cost;
    return true;
  }
  bool Exhausted() const { return used_ > limit_ || timed_out_; }
  long Used() const { return used_; }

 private:
  long limit_;
  long used_ = 0;
  long steps_ = 0;
  bool timed_out_ = false;
  std::chrono::steady_clock::time_point deadline_;
};

enum class Kind { kReal, kUpper, kLower, kUndecided };

struct Found {
  RootParts parts;
  // The 17-digit parts when the isolation already decided them.
  Decimal re17, im17;
  bool re_rounded = false, im_rounded = false;
  int multiplicity = 1;
  bool certified = false;
  Kind kind = Kind::kReal;  // never kUndecided
  // The factor it is a root of, numbered as they are solved: roots of one
  // factor are proved apart by its validation, those of two are not.
  int source = 0;
};

// x = (y + s) / t, t > 0: the roots y of a factor worked on in a shifted
// and scaled variable are those x of the equation. Identity: s = 0, t = 1.
// The most bits a mapped ball is computed with: above the budget's
// precision, so only a ball no solve could make is cut.
constexpr slong kMapPrecCap = 1L << 18;

class Map {
 public:
  Map() { fmpz_one(t); }
  bool Identity() const { return fmpz_is_zero(s) && fmpz_is_one(t); }
  // x from y, in place.
  void Apply(arb_t re, arb_t im, slong prec) const {
    if (Identity()) return;
    slong p = prec + static_cast<slong>(fmpz_bits(s) + fmpz_bits(t)) + 64;
    // In a cluster's frame y is tiny against s and its ball tinier still:
    // the sum y + s keeps every bit down to the ball's radius (and to
    // prec bits of y), or the balls of two roots of the cluster, apart
    // about y, would meet about x.
    slong low = 0;
    const arf_struct* mid = arb_midref(re);
    const mag_struct* rad = arb_radref(re);
    if (!arf_is_zero(mid) && arf_is_finite(mid)) {
      low = std::min<slong>(low, fmpz_get_si(ARF_EXPREF(mid)) - prec);
    }
    if (!mag_is_zero(rad) && mag_is_finite(rad)) low = std::min<slong>(low, fmpz_get_si(MAG_EXPREF(rad)));
    p = std::max<slong>(p, std::min<slong>(static_cast<slong>(fmpz_bits(s)) - low + 64, kMapPrecCap));
    arb_add_fmpz(re, re, s, p);
    arb_div_fmpz(re, re, t, p);
    if (im != nullptr) arb_div_fmpz(im, im, t, p);
  }
  Fmpz s, t;
};

// Approximate roots of p(2^k y), p = g[0] + ... + g[d] x^d, after at most
// `iterations` steps (start_points.cpp).
void Seeds(const fmpz* g, slong d, slong k, std::complex<long double>* z, int iterations = 60);

enum class Outcome { kDone, kNotSquarefree, kMaybeTie, kBudget };

// What every factor of one equation shares: the budget and the work spent
// on it, what the whole equation tells about its roots, and the roots
// found so far.
struct Context {
  const Budget& budget;
  Meter& meter;
  // Whether the equation may have a pair of roots +-b i with b real, the
  // only roots off the real axis whose real part can be exactly 0 (they
  // are the common roots of the even and the odd part). Without one, a
  // real part whose ball holds 0 needs precision, not factoring.
  bool imaginary_pairs;
  std::vector<Found>& out;
  // The relative accuracy, in bits, every root's ball must reach besides
  // deciding its digits: raised when roots of different factors (solved
  // apart) came out with balls that meet, so that each root's ball is
  // apart from every other's.
  slong min_bits = 0;
  // The factors whose roots were found so far (Found::source).
  int sources = 0;
};

// Whether a part's ball is accurate to `bits` against the modulus of its
// root, |re| + |im| (a part of a root near others may itself be near 0).
bool AccurateTo(const arb_t part, const arb_t re, const arb_t im, slong bits);

// The roots of one factor of degree 2 to 4, from its seeds to validated
// disks (isolator.cpp, clusters.cpp, refine.cpp, validate.cpp).
class Isolator {
 public:
  Isolator(const fmpz_poly_t f, int multiplicity, const Map& map, Context& context);

  // Seed j in the factor's own variable.
  std::complex<long double> Seed(slong j) const {
    return std::complex<long double>(std::ldexp(seeds_[j].real(), static_cast<int>(k_)),
                                     std::ldexp(seeds_[j].imag(), static_cast<int>(k_)));
  }
  slong Degree() const { return d_; }

  // The groups of seeds (clusters.cpp).
  void ReplaceFar(const std::vector<std::complex<long double>>& far,
                  const std::vector<char>& suspect);
  bool RealCluster(bool shifted, fmpz_t s, fmpz_t t, bool& all, bool* member,
                   bool* grouped) const;
  static bool Near(std::complex<long double> a, std::complex<long double> b);
  void SetCentre(long double c, fmpz_t s, fmpz_t t) const;

  bool Suspect(slong j) const { return suspect_[j]; }

  // Two clusters of two roots at once, each needing its own seeds
  // (cluster_pairs.cpp): the seeds of each pair, when the seeds so split;
  // then seeds for both found where the clusters lie, and the precision
  // Run starts at. False (nothing changed) when they are not found within
  // the budget.
  bool ClusterPairs(slong pairs[2][2]) const;
  bool SeedClusterPairs(const slong pairs[2][2]);

  // The seeds loaded as balls, and the loop of steps (isolator.cpp).
  void Load();
  Outcome Run(bool squarefree, bool may_factor);

 private:
  static void SetLongDouble(arb_t x, long double v);
  // Durand-Kerner (refine.cpp).
  void Separate();
  void Refine(slong prec, int steps);
  void Restart();
  // The proof and the digits (validate.cpp).
  slong Validate(slong prec);
  void SetPoly(slong prec);
  bool Classify(bool loose = false);
  bool Decided();
  void Short(const arb_t part);

  void Keep() {
    if (kept_.empty()) kept_.resize(static_cast<std::size_t>(d_));
    for (slong j = 0; j < d_; ++j) acb_set(kept_[static_cast<std::size_t>(j)], work_.v + j);
  }
  void RestoreKept() {
    for (slong j = 0; j < d_; ++j) acb_set(work_.v + j, kept_[static_cast<std::size_t>(j)]);
  }

  // The roots found, in the equation's variable (isolator.cpp).
  void Emit(bool certified);

  const fmpz_poly_struct* f_;
  slong d_;
  int multiplicity_;
  const Map& map_;
  Context& context_;
  slong prec_ = 128;
  slong start_prec_ = 128;
  std::complex<long double> seeds_[4];
  bool suspect_[4] = {false, false, false, false};
  bool tiny_ = false;
  // The precision the first part that does not round asks for (0: none).
  slong want_ = 0;
  slong k_ = 0;
  AcbVec poly_, deriv_, roots_, work_;
  Decimal re17_[4], im17_[4];
  bool re_rounded_[4] = {false, false, false, false};
  bool im_rounded_[4] = {false, false, false, false};
  std::vector<Acb> kept_;
  std::vector<Kind> kinds_;
  std::vector<char> re_zero_;
  bool symmetric_ = false;
};

enum class Known { kNothing, kSquarefree, kIrreducible };

// The seeds of the roots away from a cluster, carried over a shift, and
// whether each was itself in a group.
struct Far {
  std::vector<std::complex<long double>> seeds;
  std::vector<char> suspect;
};

// One factor to solve: f (degree >= 1) with its multiplicity in the
// equation, what is known of it, and the map from its variable.
struct Factor {
  const fmpz_poly_struct* f;
  int multiplicity;
  Known known;
  const Map& map;
  int depth = 0;  // shifts to a cluster so far
  const Far* far = nullptr;
};

// The roots of a factor, appended to context.out as roots x = (y + s) / t
// of the equation; false when the budget ran out on some root
// (factors.cpp).
bool SolveFactor(const Factor& factor, Context& context);

// The pair of complex roots of a quadratic factor with a negative
// discriminant, appended to context.out with the real part exact and the
// imaginary part exact when rational; false (nothing appended) for a
// quadratic with real roots. certified: false when the budget ran out on
// the imaginary part (pair.cpp).
bool AddComplexPair(const Factor& factor, Context& context, bool& certified);

// s / t, the centre of a real cluster of `members` roots of f to 64 bits,
// improved in place to about prec bits (centre.cpp).
void RefineCentre(const fmpz_poly_struct* f, int members, slong prec, Meter& meter, fmpz_t s,
                  fmpz_t t);

// The accuracy in bits at which every two roots found would have balls
// apart, 0 when they already are; exact parts are rounded to it in place
// (separate.cpp).
slong SeparatingBits(std::vector<Found>& found);
// Roots whose balls still meet marked not certified (separate.cpp).
void Unseparated(std::vector<Found>& found);

// The rational root num / den, appended to out (factors.cpp).
void AddRational(const fmpz_t num, const fmpz_t den, int multiplicity, std::vector<Found>& out,
                 int source = 0);

inline int CompareMid(const arb_t a, const arb_t b) { return arf_cmp(arb_midref(a), arb_midref(b)); }

constexpr slong kNearestPrec = 96;
constexpr slong kNarrowPrec = 256;

// True when the Gaussian dyadic point w is a root of f exactly
// (nearest.cpp).
bool IsExactRoot(const fmpz_poly_t f, const acb_t w);

// The most precision the nearest root is sought at: the enclosures are
// narrowed at doubling precisions up to it and no further, so that one
// question costs a bounded amount of work, the same on any machine.
constexpr slong kMaxNearPrec = 8192;

// The double an error x >= 0 is given as: x rounded to nearest, ties to
// even; the smallest subnormal for a positive x below the double range,
// HUGE_VAL above it (nearest.cpp).
double ErrorDouble(const arf_t x);
// True, and out that double, when every point of the ball gives the same
// one; false for a ball that reaches 0 or below (nearest.cpp).
bool DecideError(const arb_t error, double& out);

struct State;
// z, an enclosure of one simple root of the state's squarefree part,
// narrowed by Newton's interval iteration at prec bits (dp, the
// derivative, is used above kNarrowPrec only) (nearest.cpp).
void Narrow(acb_t z, const State& state, const fmpz_poly_t dp, slong prec);

// The root of state nearest w, found and measured on enclosures narrowed
// until they tell (nearest.cpp).
Nearest PreciseNearest(const State& state, const acb_t w);

namespace fast {
struct Origin;  // fast_path.h
}

}  // namespace detail

// What a result keeps besides its digits: each root's parts, exact or as
// balls, and the equation's integer polynomial.
struct detail::State {
  std::vector<RootParts> roots;
  // |root| in kNearestPrec bits, computed once, on the first NearestRoot
  // (a caller asks for every root of both blocks, each against the same
  // few roots).
  mutable std::once_flag moduli_once;
  mutable std::vector<Arb> moduli;
  const arb_struct* Modulus(std::size_t i) const {
    std::call_once(moduli_once, [this] {
      Acb z;
      moduli.resize(roots.size());
      for (std::size_t j = 0; j < roots.size(); ++j) {
        arb_set(acb_realref(z), roots[j].re.ball);
        arb_set(acb_imagref(z), roots[j].im.ball);
        acb_abs(moduli[j], z, kNearestPrec);
      }
    });
    return moduli[i];
  }
  // The midpoints in extended precision, for choosing the nearest root
  // cheaply; only when every one lies well inside the double range.
  std::vector<std::complex<long double>> approx;
  // The equation's integer polynomial, to tell whether a point is a root.
  Poly equation;
  // Its squarefree part, on the first need (nearest.cpp).
  mutable std::once_flag squarefree_once;
  mutable Poly squarefree;
  // The squarefree part and its derivative as balls of kNarrowPrec bits,
  // rounded once, on the first need: the common narrowing is one Newton
  // step there (nearest.cpp).
  mutable std::once_flag balls_once;
  mutable std::vector<Acb> poly_balls, slope_balls;
  mutable std::vector<Arb> real_poly_balls, real_slope_balls;  // the same, real
  void PolyBalls() const {
    std::call_once(balls_once, [this] {
      const fmpz_poly_struct* p = Squarefree();
      const slong len = fmpz_poly_length(p);
      poly_balls.resize(static_cast<std::size_t>(len));
      slope_balls.resize(static_cast<std::size_t>(len > 1 ? len - 1 : 1));
      real_poly_balls.resize(poly_balls.size());
      real_slope_balls.resize(slope_balls.size());
      for (slong i = 0; i < len; ++i) {
        const std::size_t j = static_cast<std::size_t>(i);
        arb_set_round_fmpz(real_poly_balls[j], p->coeffs + i, kNarrowPrec);
        arb_set(acb_realref(poly_balls[j]), real_poly_balls[j]);
        if (i > 0) {
          arb_mul_si(real_slope_balls[j - 1], real_poly_balls[j], i, kNarrowPrec);
          arb_set(acb_realref(slope_balls[j - 1]), real_slope_balls[j - 1]);
        }
      }
    });
  }
  // Whether every root is simple (then the equation is its own
  // squarefree part).
  bool simple = true;
  const fmpz_poly_struct* Squarefree() const {
    if (simple) return equation;
    std::call_once(squarefree_once, [this] {
      Poly derivative, common;
      fmpz_poly_derivative(derivative, equation);
      fmpz_poly_gcd(common, equation, derivative);
      fmpz_poly_div(squarefree, equation, common);
    });
    return squarefree;
  }
  // The work the solve spent.
  long work = 0;
  // Set for a result of the fast path, whose parts and balls come from
  // there (fast_path.h); everything above is then empty.
  std::shared_ptr<fast::Origin> fast;
};

}  // namespace exact
