#pragma once

// What the files of the root isolation share: the bounds, the clock, the
// integer polynomials and the maps between variables, the isolator of one
// factor, and the state a result keeps. Not part of the layer's interface.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <acb.h>
#include <flint/fmpz_poly.h>

#include "internal.h"

namespace exact {
namespace detail {

// Integer polynomials whose largest coefficient would have more decimal
// digits than this are not worked on: the roots of such an equation
// (megabyte digit strings, or exponents hundreds apart on long digit
// strings) are given as not certified, without enclosures, at once.
// Within the bound the slowest step, the squarefree split, stays within
// milliseconds.
constexpr std::int64_t kMaxDigits = 4000;

// The digits of re17 and im17.
constexpr int kDigits = 17;

// Exact roots keep a ball too, for ordering and distances.
constexpr slong kExactBallPrec = 256;

// A part that does not round although its ball is this many bits narrower
// than its value (71 more than 17 digits need) may lie on a rounding tie;
// a wider one only lacks precision.
constexpr slong kTieAccuracy = 128;

class Clock {
 public:
  explicit Clock(double seconds)
      : deadline_(std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(std::isfinite(seconds)
                                                        ? std::clamp(seconds, 0.0, 3600.0)
                                                        : 3600.0))) {}
  bool Expired() const { return std::chrono::steady_clock::now() >= deadline_; }

  // Whether the equation may have a pair of roots +-b i with b real, the
  // only roots off the real axis whose real part can be exactly 0 (they
  // are the common roots of the even and the odd part). Without one, a
  // real part whose ball holds 0 needs precision, not factoring.
  bool imaginary_pairs = true;

 private:
  std::chrono::steady_clock::time_point deadline_;
};

struct Found {
  RootParts parts;
  // The 17-digit parts when the isolation already decided them.
  Decimal re17, im17;
  bool re_rounded = false, im_rounded = false;
  int multiplicity = 1;
  bool certified = false;
  int kind = 0;  // 0 real, 1 upper half plane, -1 lower
};

class Poly {
 public:
  Poly() { fmpz_poly_init(v); }
  ~Poly() { fmpz_poly_clear(v); }
  Poly(const Poly&) = delete;
  Poly& operator=(const Poly&) = delete;
  fmpz_poly_t v;
};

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

// x = (y + s) / t, t > 0: the roots y of a factor worked on in a shifted
// and scaled variable are those x of the equation. Identity: s = 0, t = 1.
class Map {
 public:
  Map() {
    fmpz_init(s);
    fmpz_init_set_ui(t, 1);
  }
  ~Map() {
    fmpz_clear(s);
    fmpz_clear(t);
  }
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;
  bool Identity() const { return fmpz_is_zero(s) && fmpz_is_one(t); }
  // x from y, in place.
  void Apply(arb_t re, arb_t im, slong prec) const {
    if (Identity()) return;
    const slong p = prec + static_cast<slong>(fmpz_bits(s) + fmpz_bits(t)) + 64;
    arb_add_fmpz(re, re, s, p);
    arb_div_fmpz(re, re, t, p);
    if (im != nullptr) arb_div_fmpz(im, im, t, p);
  }
  fmpz_t s, t;
};

// Approximate roots of p(2^k y), p = g[0] + ... + g[d] x^d (seeds.cpp).
void Seeds(const fmpz* g, slong d, slong k, std::complex<long double>* z);

enum class Outcome { kDone, kNotSquarefree, kMaybeTie, kBudget };

// The roots of one factor of degree 2 to 4, from its seeds to validated
// disks (isolator.cpp, clusters.cpp, refine.cpp, validate.cpp).
class Isolator {
 public:
  Isolator(const fmpz_poly_t f, int multiplicity, const Map& map, const Budget& budget,
           const Clock& clock);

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

  // The seeds loaded as balls, and the loop of steps (isolator.cpp).
  void Load();
  Outcome Run(bool squarefree, bool may_factor, std::vector<Found>& out);

 private:
  static void SetLongDouble(arb_t x, long double v);
  // Durand-Kerner (refine.cpp).
  void Separate();
  void Refine(slong prec, int steps);
  void Restart(slong prec);
  // The proof and the digits (validate.cpp).
  slong Validate(slong prec);
  void SetPoly(slong prec);
  bool Classify(bool loose = false);
  bool Decided();
  void Short(const arb_t part);

  void Keep() {
    if (!kept_) kept_.reset(new AcbVec(d_));
    _acb_vec_set(kept_->v, work_.v, d_);
  }
  void RestoreKept() { _acb_vec_set(work_.v, kept_->v, d_); }

  // The roots found, in the equation's variable (isolator.cpp).
  void Emit(bool certified, std::vector<Found>& out);

  const fmpz_poly_struct* f_;
  slong d_;
  int multiplicity_;
  const Map& map_;
  slong prec_ = 128;
  std::complex<long double> seeds_[4];
  bool suspect_[4] = {false, false, false, false};
  bool tiny_ = false;
  // The precision the first part that does not round asks for (0: none).
  slong want_ = 0;
  const Budget& budget_;
  const Clock& clock_;
  slong k_ = 0;
  AcbVec poly_, deriv_, roots_, work_;
  Decimal re17_[4], im17_[4];
  bool re_rounded_[4] = {false, false, false, false};
  bool im_rounded_[4] = {false, false, false, false};
  std::unique_ptr<AcbVec> kept_;
  std::vector<int> kinds_;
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

// The roots of f (degree >= 1) as roots x = (y + s) / t of the equation
// (factors.cpp).
bool SolveFactor(const fmpz_poly_t f, int multiplicity, Known known, const Map& map, int depth,
                 const Budget& budget, const Clock& clock, std::vector<Found>& out,
                 const Far* far = nullptr);

// The rational root num / den, appended to out (factors.cpp).
void AddRational(const fmpz_t num, const fmpz_t den, int multiplicity, std::vector<Found>& out);

inline int CompareMid(const arb_t a, const arb_t b) { return arf_cmp(arb_midref(a), arb_midref(b)); }

// Frees FLINT's and Arb's per-thread caches when the calling thread ends
// (result.cpp).
void FreeThreadCachesAtExit();

constexpr slong kNearestPrec = 96;

struct State {
  std::vector<RootParts> roots;
  // |root| in kNearestPrec bits, computed once, on the first NearestRoot
  // (a caller asks for every root of both blocks, each against the same
  // few roots).
  mutable std::once_flag moduli_once;
  mutable std::vector<Arb> moduli;
  const arb_struct* Modulus(std::size_t i) const {
    std::call_once(moduli_once, [this] {
      acb_t z;
      acb_init(z);
      moduli.resize(roots.size());
      for (std::size_t j = 0; j < roots.size(); ++j) {
        arb_set(acb_realref(z), roots[j].re.ball);
        arb_set(acb_imagref(z), roots[j].im.ball);
        acb_abs(moduli[j].v, z, kNearestPrec);
      }
      acb_clear(z);
    });
    return moduli[i].v;
  }
  // The midpoints in extended precision, for choosing the nearest root
  // cheaply; only when every one lies well inside the double range.
  std::vector<std::complex<long double>> approx;
  // The equation's integer polynomial, to tell whether a point is a root.
  Poly equation;
};

}  // namespace detail
}  // namespace exact
