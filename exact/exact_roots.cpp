// Root isolation of the equation as typed.
//
// The coefficient texts become one integer polynomial (denominators
// cleared, content removed, the roots at zero split off). Its roots are
// first tried directly: seeds from Aberth's iteration in extended
// precision, a few Durand-Kerner steps in ball arithmetic and a validation
// that gives one disjoint disk per root. Disjoint disks for every root
// prove the roots simple, so the common case needs no factorization. Only
// when that fails is the polynomial split into squarefree factors (exact
// multiplicities), and then the precision doubles, checking the clock
// between steps, until every part rounds to one 17-digit decimal.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cfloat>
#include <limits>
#include <mutex>

#include <acb.h>
#include <acb_poly.h>
#include <arb_fmpz_poly.h>
#include <flint/flint.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_poly_factor.h>

#include "internal.h"

namespace exact {
namespace {

using detail::DecimalNumber;
using detail::Part;
using detail::RootParts;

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

// Beyond this precision a part that still does not round is taken to lie
// on a rounding tie, which only a rational value can: the factor is then
// split completely over the rationals once.
constexpr slong kTiePrec = 1024;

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

// Whether two balls are proved apart: the distance of their midpoints,
// rounded towards zero, exceeds the sum of their radii. Much cheaper than
// an exact overlap test; "not apart" may still be disjoint.
bool Apart(const arb_t a, const arb_t b) {
  arf_t distance;
  arf_init(distance);
  arf_sub(distance, arb_midref(a), arb_midref(b), 30, ARF_RND_DOWN);
  mag_t radii;
  mag_init(radii);
  mag_add(radii, arb_radref(a), arb_radref(b));
  const bool apart = arf_cmpabs_mag(distance, radii) > 0;
  mag_clear(radii);
  arf_clear(distance);
  return apart;
}

bool BoxesApart(acb_srcptr a, acb_srcptr b) {
  return Apart(acb_realref(a), acb_realref(b)) || Apart(acb_imagref(a), acb_imagref(b));
}

// p(z) for a polynomial with real ball coefficients (imaginary parts
// exactly 0) at an exact point z, by Horner's rule on the midpoints with
// rounding towards zero: re + i im, and err bounds its distance from the
// value of every polynomial in the balls. Each of the 2(len - 1) steps
// rounds a component once, a relative error of at most 2^(1.5 - prec) in
// modulus, so the rounding error is below 2(len - 1) 2^(1.5 - prec) B,
// B = sum |a_i| |z|^i; 2^(8 - prec) B covers it for len <= 5 with room to
// spare. The coefficients' radii add sum rad_i |z|^i.
void EvaluateMid(acb_srcptr poly, slong len, acb_srcptr z, slong prec, arf_t re, arf_t im,
                 mag_t err) {
  mag_t az, b, r, t;
  mag_init(az);
  mag_init(b);
  mag_init(r);
  mag_init(t);
  arf_t x, y;
  arf_init(x);
  arf_init(y);
  acb_get_mag(az, z);
  arf_set(re, arb_midref(acb_realref(poly + len - 1)));
  arf_zero(im);
  arb_get_mag(b, acb_realref(poly + len - 1));
  mag_set(r, arb_radref(acb_realref(poly + len - 1)));
  // A real point (the seed of a real root) needs real products only.
  const bool real = arf_is_zero(arb_midref(acb_imagref(z)));
  for (slong i = len - 2; i >= 0; --i) {
    if (real) {
      arf_mul(x, re, arb_midref(acb_realref(z)), prec, ARF_RND_DOWN);
      arf_add(re, x, arb_midref(acb_realref(poly + i)), prec, ARF_RND_DOWN);
    } else {
      arf_complex_mul(x, y, re, im, arb_midref(acb_realref(z)), arb_midref(acb_imagref(z)), prec,
                      ARF_RND_DOWN);
      arf_add(re, x, arb_midref(acb_realref(poly + i)), prec, ARF_RND_DOWN);
      arf_swap(im, y);
    }
    mag_mul(b, b, az);
    arb_get_mag(t, acb_realref(poly + i));
    mag_add(b, b, t);
    mag_mul(r, r, az);
    mag_add(r, r, arb_radref(acb_realref(poly + i)));
  }
  mag_mul_2exp_si(b, b, 8 - prec);
  mag_add(err, r, b);
  arf_clear(x);
  arf_clear(y);
  mag_clear(az);
  mag_clear(b);
  mag_clear(r);
  mag_clear(t);
}

// ------------------------------------------------------------------ seeds

// cos + i sin of the angle of the m-th of `count` starting points on the
// circle of the e-th edge of the Newton polygon (count 1 to 4, m and e 0
// to 3), each computed once.
std::complex<long double> Unit(slong m, slong count, int e) {
  static const auto* table = [] {
    auto* t = new std::complex<long double>[4 * 4 * 4];
    for (int c = 1; c <= 4; ++c) {
      for (int k = 0; k < 4; ++k) {
        for (int edge = 0; edge < 4; ++edge) {
          const long double angle = 6.283185307179586477L * static_cast<long double>(k) /
                                        static_cast<long double>(c) + 0.7L + 1.1L * edge;
          t[((c - 1) * 4 + k) * 4 + edge] = std::polar(1.0L, angle);
        }
      }
    }
    return t;
  }();
  return table[((count - 1) * 4 + m) * 4 + e];
}

// Approximate roots of p(2^k y) in y, by Aberth's iteration in extended
// precision; the scale brings the roots near 1 and the coefficients,
// divided by the largest, stay inside the extended range for any
// polynomial within kMaxDigits.
void Seeds(const fmpz* g, slong d, slong k, std::complex<long double>* z) {
  long double a[5] = {0, 0, 0, 0, 0};
  slong exps[5];
  double mant[5];
  slong top = std::numeric_limits<slong>::min();
  for (slong i = 0; i <= d; ++i) {
    mant[i] = 0;
    exps[i] = 0;
    if (fmpz_is_zero(g + i)) continue;
    mant[i] = fmpz_get_d_2exp(&exps[i], g + i);
    exps[i] += k * i;
    top = std::max(top, exps[i]);
  }
  for (slong i = 0; i <= d; ++i) {
    if (mant[i] != 0) a[i] = std::ldexp(static_cast<long double>(mant[i]), static_cast<int>(exps[i] - top));
  }
  // Starting points on circles whose radii come from the upper convex hull
  // of the points (i, log2 |a_i|) (the Newton polygon): an edge from i to j
  // carries j - i roots of about that size, which keeps widely spread
  // roots apart from the first step.
  double logs[5];
  for (slong i = 0; i <= d; ++i) {
    logs[i] = mant[i] == 0 ? -HUGE_VAL
                           : std::log2(std::fabs(mant[i])) + static_cast<double>(exps[i] - top);
  }
  slong hull[5];
  int size = 0;
  for (slong i = 0; i <= d; ++i) {
    if (mant[i] == 0) continue;
    while (size >= 2) {
      const slong p = hull[size - 2], q = hull[size - 1];
      // q lies on or under the segment from p to i
      if ((logs[q] - logs[p]) * static_cast<double>(i - p) <=
          (logs[i] - logs[p]) * static_cast<double>(q - p)) {
        --size;
      } else {
        break;
      }
    }
    hull[size++] = i;
  }
  slong next = 0;
  for (int e = 0; e + 1 < size; ++e) {
    const slong i = hull[e], j = hull[e + 1];
    const long double radius = std::exp2(static_cast<long double>((logs[i] - logs[j]) / static_cast<double>(j - i)));
    for (slong m = 0; m < j - i && next < d; ++m) {
      z[next++] = radius * Unit(m, j - i, e);
    }
  }
  for (; next < d; ++next) z[next] = std::polar(1.0L, 0.3L + static_cast<long double>(next));
  // Complex arithmetic written out: the library's division and modulus
  // guard against overflow that cannot happen with these coefficients, at
  // many times the cost.
  using C = std::complex<long double>;
  // One x87 division for a complex one: the reciprocal of |b|^2.
  auto div = [](C a, C b) {
    const long double r = 1 / (b.real() * b.real() + b.imag() * b.imag());
    return C((a.real() * b.real() + a.imag() * b.imag()) * r,
             (a.imag() * b.real() - a.real() * b.imag()) * r);
  };
  auto mul = [](C a, C b) {
    return C(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
  };
  auto norm = [](C a) { return a.real() * a.real() + a.imag() * a.imag(); };
  // A root whose step fell below 1e-15 of its size is at the limit of the
  // extended precision after that (cubic) step: it is left as it is while
  // the others converge.
  bool done[4] = {false, false, false, false};
  for (int iteration = 0; iteration < 60; ++iteration) {
    bool all = true;
    for (slong j = 0; j < d; ++j) {
      if (done[j]) continue;
      C p = a[d], dp = 0;
      for (slong i = d - 1; i >= 0; --i) {
        dp = mul(dp, z[j]) + p;
        p = mul(p, z[j]) + a[i];
      }
      if (norm(p) == 0) {
        done[j] = true;
        continue;
      }
      const C ratio = div(p, dp);
      C sum = 0;
      for (slong l = 0; l < d; ++l) {
        if (l != j) sum += div(C(1), z[j] - z[l]);
      }
      const C w = div(ratio, C(1) - mul(ratio, sum));
      if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) {
        all = false;
        continue;
      }
      z[j] -= w;
      const long double size = norm(z[j]);
      done[j] = (size > 0 ? norm(w) / size : norm(w)) < 1e-30L;
      all = all && done[j];
    }
    if (all) break;
  }
}

// ------------------------------------------------------------- isolation

enum class Outcome { kDone, kNotSquarefree, kMaybeTie, kBudget };

class Isolator {
 public:
  Isolator(const fmpz_poly_t f, int multiplicity, const Map& map, const Budget& budget,
           const Clock& clock)
      : f_(f), d_(fmpz_poly_degree(f)), multiplicity_(multiplicity), map_(map), budget_(budget),
        clock_(clock), poly_(d_ + 1), deriv_(d_), roots_(d_), work_(d_) {
    const fmpz* g = f->coeffs;
    k_ = static_cast<slong>(std::llround(
        (static_cast<double>(fmpz_bits(g)) - static_cast<double>(fmpz_bits(g + d_))) /
        static_cast<double>(d_)));
    std::complex<long double>* z = seeds_;
    Seeds(g, d_, k_, z);
    // f(-x) = +-f(x): the roots are symmetric about the imaginary axis too,
    // which proves a real part of exactly 0.
    bool odd_zero = true, even_zero = true;
    for (slong i = 0; i <= d_; ++i) {
      if (!fmpz_is_zero(g + i)) (i % 2 == 0 ? even_zero : odd_zero) = false;
    }
    symmetric_ = odd_zero || even_zero;
    Load();
  }

  // Seed j in the factor's own variable.
  std::complex<long double> Seed(slong j) const {
    return std::complex<long double>(std::ldexp(seeds_[j].real(), static_cast<int>(k_)),
                                     std::ldexp(seeds_[j].imag(), static_cast<int>(k_)));
  }
  slong Degree() const { return d_; }

  // Replaces the seeds of largest modulus by `far` (in the factor's own
  // variable): after a shift to a cluster, the roots away from it are
  // better known from the seeds before the shift, which saw them well
  // separated, than from those of the shifted polynomial, where they may
  // form a tight group themselves.
  void ReplaceFar(const std::vector<std::complex<long double>>& far,
                  const std::vector<char>& suspect) {
    if (far.empty() || far.size() >= static_cast<std::size_t>(d_)) return;
    std::complex<long double> scaled[4];
    for (std::size_t j = 0; j < far.size(); ++j) {
      scaled[j] = std::complex<long double>(std::ldexp(far[j].real(), static_cast<int>(-k_)),
                                            std::ldexp(far[j].imag(), static_cast<int>(-k_)));
      if (!std::isfinite(scaled[j].real()) || !std::isfinite(scaled[j].imag())) return;
    }
    // The seeds by decreasing modulus (at most four: insertion).
    slong order[4] = {0, 1, 2, 3};
    for (slong i = 1; i < d_ && i < 4; ++i) {
      for (slong j = i; j > 0 && std::abs(seeds_[order[j]]) > std::abs(seeds_[order[j - 1]]); --j) {
        std::swap(order[j], order[j - 1]);
      }
    }
    for (std::size_t j = 0; j < far.size(); ++j) {
      seeds_[order[j]] = scaled[j];
      suspect_[order[j]] = suspect[j];
    }
    Load();
  }

  // A group of seeds within 2^-10 of their size of each other (a cluster
  // of roots, or a multiple root, that the extended seeds may not have
  // split: m roots closer than their 64 bits resolve come out spread over
  // about 2^(-64/m) of their size, more where the other roots are near),
  // when its centre lies on the real axis: the centre as a dyadic
  // rational s / t, whether the group holds every root, its members, and
  // which seeds lie in some such group. False when no such group exists.
  // shifted: after a shift only a group much nearer the origin than the
  // farthest seed (the one the shift moved there) or one with a seed
  // marked suspect (in another group before the shift) counts; the
  // others were seen well apart before and are not moved to again.
  bool RealCluster(bool shifted, fmpz_t s, fmpz_t t, bool& all, bool* member,
                   bool* grouped) const {
    for (slong j = 0; j < d_; ++j) {
      grouped[j] = false;
      for (slong l = 0; l < d_; ++l) {
        if (l != j && Near(seeds_[j], seeds_[l])) {
          grouped[j] = true;
        }
      }
    }
    long double largest = 0;
    for (slong j = 0; j < d_; ++j) largest = std::max(largest, std::abs(seeds_[j]));
    for (slong i = 0; i < d_; ++i) {
      std::complex<long double> sum = 0;
      long double size = 0;
      int count = 0;
      for (slong j = 0; j < d_; ++j) {
        if (Near(seeds_[i], seeds_[j])) {
          sum += seeds_[j];
          size = std::max(size, std::max(std::abs(seeds_[i]), std::abs(seeds_[j])));
          ++count;
        }
      }
      if (count < 2) continue;
      if (shifted && !(size <= 0x1p-8L * largest)) continue;
      all = count == d_;
      for (slong j = 0; j < d_; ++j) {
        member[j] = Near(seeds_[i], seeds_[j]);
      }
      const std::complex<long double> centre = sum / static_cast<long double>(count);
      if (!(std::fabs(centre.imag()) <= 0x1p-10L * size) || !std::isfinite(centre.real()) ||
          centre.real() == 0) {
        continue;
      }
      SetCentre(centre.real(), s, t);
      return true;
    }
    // The seeds marked suspect were one group before the shift (at most
    // one other group fits beside the one moved): their mean, however far
    // apart the shift made them look.
    int count = 0;
    std::complex<long double> sum = 0;
    long double size = 0;
    for (slong j = 0; j < d_; ++j) {
      member[j] = shifted && suspect_[j];
      if (member[j]) {
        sum += seeds_[j];
        size = std::max(size, std::abs(seeds_[j]));
        ++count;
      }
    }
    if (count < 2) return false;
    all = count == d_;
    const std::complex<long double> centre = sum / static_cast<long double>(count);
    if (!(std::fabs(centre.imag()) <= 0x1p-10L * size) || !std::isfinite(centre.real()) ||
        centre.real() == 0) {
      return false;
    }
    SetCentre(centre.real(), s, t);
    return true;
  }

  // |a - b| <= 2^-10 max(|a|, |b|), from squares (no square roots) where
  // they are finite.
  static bool Near(std::complex<long double> a, std::complex<long double> b) {
    const auto norm = [](std::complex<long double> z) {
      return z.real() * z.real() + z.imag() * z.imag();
    };
    const long double na = norm(a), nb = norm(b), nd = norm(a - b);
    if (std::isfinite(na) && std::isfinite(nb) && std::isfinite(nd) && na > LDBL_MIN &&
        nb > LDBL_MIN) {
      return nd <= 0x1p-20L * std::max(na, nb);
    }
    return std::abs(a - b) <= 0x1p-10L * std::max(std::abs(a), std::abs(b));
  }

  // s / t = the dyadic value of c * 2^k.
  void SetCentre(long double c, fmpz_t s, fmpz_t t) const {
    int e;
    const long double m = std::frexp(c, &e);
    fmpz_set_si(s, static_cast<slong>(std::ldexp(m, 63)));
    const slong shift = static_cast<slong>(e) - 63 + k_;
    fmpz_one(t);
    if (shift >= 0) {
      fmpz_mul_2exp(s, s, static_cast<ulong>(shift));
    } else {
      fmpz_mul_2exp(t, t, static_cast<ulong>(-shift));
    }
  }

  bool Suspect(slong j) const { return suspect_[j]; }

  void Load() {
    for (slong j = 0; j < d_; ++j) {
      SetLongDouble(acb_realref(roots_.v + j), seeds_[j].real());
      // The seed of a real root keeps an imaginary part of rounding noise
      // far below its 64 bits: dropped, its validation works in real
      // arithmetic. (Two roots that close to the axis and to each other
      // form a group and are moved apart first.)
      const bool real = std::fabs(seeds_[j].imag()) <= 0x1p-100L * std::fabs(seeds_[j].real());
      SetLongDouble(acb_imagref(roots_.v + j), real ? 0.0L : seeds_[j].imag());
    }
    Separate();
  }

  // squarefree: the factor is known to have simple roots; may_factor: a
  // suspected tie may ask for the complete factorization.
  Outcome Run(bool squarefree, bool may_factor, std::vector<Found>& out) {
    slong prec = 128;
    // The extended-precision seeds themselves, with 64 bits, usually
    // isolate the roots and decide their digits; when they do not, one
    // quadratic step reaches 128 bits.
    int steps = 0;
    bool validated = false;
    slong poly_prec = 0;
    for (;;) {
      prec_ = prec;
      if (poly_prec != prec) SetPoly(prec);
      poly_prec = prec;
      if (steps > 0) Refine(prec, steps);
      for (slong j = 0; j < d_; ++j) acb_get_mid(work_.v + j, roots_.v + j);
      const slong isolated = Validate(prec);
      if (isolated == d_) {
        validated = true;
        if (Classify() && Decided()) {
          Emit(true, out);
          return Outcome::kDone;
        }
        if (prec >= kTiePrec && may_factor && !tiny_) return Outcome::kMaybeTie;
      } else if (!squarefree && !validated && steps > 0) {
        return Outcome::kNotSquarefree;
      }
      if (validated) Keep();
      if (steps == 0) {
        steps = 1;
        continue;
      }
      if (clock_.Expired() || prec * 2 > budget_.max_precision) {
        if (!validated) {
          // No disk of the last step isolates its root; each still holds
          // at least one root of the factor.
          Keep();
        } else {
          RestoreKept();
        }
        Classify(true);
        Emit(false, out);
        return Outcome::kBudget;
      }
      prec *= 2;
      steps = 40;
    }
  }

 private:
  static void SetLongDouble(arb_t x, long double v) {
    int e;
    const long double m = std::frexp(v, &e);
    const long double scaled = std::ldexp(m, 64);
    if (!std::isfinite(scaled)) {
      arb_zero(x);
      return;
    }
    // The 64-bit significand in two exact halves.
    const long double high = std::trunc(scaled / 0x1p32L);
    const long double low = scaled - high * 0x1p32L;
    arb_set_si(x, static_cast<slong>(high));
    arb_mul_2exp_si(x, x, 32);
    arb_t t;
    arb_init(t);
    arb_set_si(t, static_cast<slong>(low));
    arb_add(x, x, t, 128);
    arb_clear(t);
    arb_mul_2exp_si(x, x, e - 64);
  }

  // Durand-Kerner divides by the differences of the roots: equal seeds
  // (a cluster the extended precision cannot split) are moved apart.
  void Separate() {
    for (slong i = 0; i < d_; ++i) {
      for (slong j = i + 1; j < d_; ++j) {
        if (arf_equal(arb_midref(acb_realref(roots_.v + i)), arb_midref(acb_realref(roots_.v + j))) &&
            arf_equal(arb_midref(acb_imagref(roots_.v + i)), arb_midref(acb_imagref(roots_.v + j)))) {
          arb_t t;
          arb_init(t);
          arb_set_d(t, std::ldexp(1.0 + 0.37 * static_cast<double>(j), -40));
          acb_t s;
          acb_init(s);
          acb_set_arb(s, t);
          acb_mul_onei(s, s);
          arb_add(acb_realref(s), acb_realref(s), t, 128);
          acb_addmul(roots_.v + j, roots_.v + j, s, 128);
          acb_clear(s);
          arb_clear(t);
        }
      }
    }
  }

  // A disk about each midpoint in work_ that holds a root (of radius
  // d |f| / |f'| there), as a box; the number of them when they are all
  // pairwise apart (then each holds exactly one root), else 0.
  slong Validate(slong prec) {
    _acb_poly_derivative(deriv_.v, poly_.v, d_ + 1, prec);
    // d |f(z)| / |f'(z)| >= the distance from z to the nearest root, as
    // 1 / |f'/f| = 1 / |sum 1 / (z - r_j)|.
    acb_t value, slope, step;
    acb_init(value);
    acb_init(slope);
    acb_init(step);
    mag_t upper, lower, radius, t, bend;
    mag_init(upper);
    mag_init(lower);
    mag_init(radius);
    mag_init(t);
    mag_init(bend);
    bool finite = true;
    for (slong i = 0; i < d_ && finite; ++i) {
      acb_ptr z = work_.v + i;
      EvaluateMid(poly_.v, d_ + 1, z, prec, arb_midref(acb_realref(value)),
                  arb_midref(acb_imagref(value)), t);
      mag_set(arb_radref(acb_realref(value)), t);
      mag_set(arb_radref(acb_imagref(value)), t);
      EvaluateMid(deriv_.v, d_, z, prec, arb_midref(acb_realref(slope)),
                  arb_midref(acb_imagref(slope)), t);
      mag_set(arb_radref(acb_realref(slope)), t);
      mag_set(arb_radref(acb_imagref(slope)), t);
      acb_get_mag(upper, value);
      acb_get_mag_lower(lower, slope);
      if (mag_is_zero(lower) || !mag_is_finite(upper)) {
        finite = false;
        break;
      }
      mag_div(radius, upper, lower);
      mag_mul_ui(radius, radius, static_cast<ulong>(d_));
      // One Newton step within the disk, z' = z - f(z) / f'(z): with the
      // root a in the disk, 0 = f(a) = f(z) + f'(z) (a - z) + R,
      // |R| <= M2 |a - z|^2 / 2 for M2 >= |f''| on the disk, so
      // |a - z'| <= M2 r^2 / (2 |f'(z)|), and the ball of the quotient
      // holds the rounding. This takes the 64 bits of the seeds to about
      // twice that, at the cost of one division.
      //
      // The quotient q of the midpoints F / D, as F conj(D) / |D|^2 with
      // five roundings of at most 2^(1 - prec) each, is within
      // 2^(5 - prec) |q| of the exact one; the true f / f' differs from
      // F / D by at most (|f - F| + |F / D| |f' - D|) / |f'|, each
      // distance at most twice (re and im) the evaluation bound.
      {
        arf_t qr, qi, den, u;
        arf_init(qr);
        arf_init(qi);
        arf_init(den);
        arf_init(u);
        const arf_struct* fr = arb_midref(acb_realref(value));
        const arf_struct* fi = arb_midref(acb_imagref(value));
        const arf_struct* dr = arb_midref(acb_realref(slope));
        const arf_struct* di = arb_midref(acb_imagref(slope));
        arf_neg(u, di);
        arf_complex_mul(qr, qi, fr, fi, dr, u, prec, ARF_RND_DOWN);
        arf_mul(den, dr, dr, prec, ARF_RND_DOWN);
        arf_mul(u, di, di, prec, ARF_RND_DOWN);
        arf_add(den, den, u, prec, ARF_RND_DOWN);
        bool ok = !arf_is_zero(den);
        if (ok) {
          arf_div(qr, qr, den, prec, ARF_RND_DOWN);
          arf_div(qi, qi, den, prec, ARF_RND_DOWN);
          // z' = z - q, each part rounded once more: 2^(2 - prec) |z'|.
          arf_sub(arb_midref(acb_realref(step)), arb_midref(acb_realref(z)), qr, prec, ARF_RND_DOWN);
          arf_sub(arb_midref(acb_imagref(step)), arb_midref(acb_imagref(z)), qi, prec, ARF_RND_DOWN);
          mag_t q, e, w;
          mag_init(q);
          mag_init(e);
          mag_init(w);
          arf_get_mag(q, qr);
          arf_get_mag(w, qi);
          mag_add(q, q, w);  // |q| <= |qr| + |qi|
          mag_mul_2exp_si(e, q, 5 - prec);
          // (2 ef + 4 |q| ed) / lower, with |F / D| <= 2 |q|.
          mag_mul(w, q, arb_radref(acb_realref(slope)));
          mag_mul_2exp_si(w, w, 2);
          mag_t ef;
          mag_init(ef);
          mag_mul_2exp_si(ef, arb_radref(acb_realref(value)), 1);
          mag_add(w, w, ef);
          mag_clear(ef);
          mag_div(w, w, lower);
          mag_add(e, e, w);
          acb_get_mag(w, step);
          mag_mul_2exp_si(w, w, 2 - prec);
          mag_add(e, e, w);
          mag_set(arb_radref(acb_realref(step)), e);
          mag_zero(arb_radref(acb_imagref(step)));
          mag_clear(q);
          mag_clear(e);
          mag_clear(w);
        }
        arf_clear(qr);
        arf_clear(qi);
        arf_clear(den);
        arf_clear(u);
        if (!ok) acb_indeterminate(step);
      }
      acb_get_mag(t, z);
      mag_add(t, t, radius);  // |z| + r bounds every point of the disk
      mag_zero(bend);
      for (slong j = d_; j >= 2; --j) {
        mag_t c;
        mag_init(c);
        arb_get_mag(c, acb_realref(poly_.v + j));
        mag_mul_ui(c, c, static_cast<ulong>(j * (j - 1)));
        mag_mul(bend, bend, t);
        mag_add(bend, bend, c);
        mag_clear(c);
      }
      mag_mul(bend, bend, radius);
      mag_mul(bend, bend, radius);
      mag_div(bend, bend, lower);
      mag_mul_2exp_si(bend, bend, -1);
      mag_t r_re, r_im;
      mag_init(r_re);
      mag_init(r_im);
      mag_add(r_re, arb_radref(acb_realref(step)), bend);
      mag_add(r_im, arb_radref(acb_imagref(step)), bend);
      // |a - z'| <= the Newton bound, the quotient's and the subtraction's
      // error (held in the real radius of step): a box of that half side.
      mag_add(t, r_re, r_im);
      if (mag_cmp(t, radius) < 0 && acb_is_finite(step)) {
        acb_get_mid(z, step);
        mag_set(arb_radref(acb_realref(z)), t);
        mag_set(arb_radref(acb_imagref(z)), t);
      } else {
        mag_set(arb_radref(acb_realref(z)), radius);
        mag_set(arb_radref(acb_imagref(z)), radius);
      }
      mag_clear(r_re);
      mag_clear(r_im);
    }
    acb_clear(value);
    acb_clear(slope);
    acb_clear(step);
    mag_clear(upper);
    mag_clear(lower);
    mag_clear(radius);
    mag_clear(t);
    mag_clear(bend);
    if (!finite) return 0;
    for (slong i = 0; i < d_; ++i) {
      for (slong j = i + 1; j < d_; ++j) {
        if (!BoxesApart(work_.v + i, work_.v + j)) return 0;
      }
    }
    return d_;
  }

  // The coefficients of f(2^k y), rounded to prec (a ball that holds the
  // exact ones, so what is proved holds for f itself).
  void SetPoly(slong prec) {
    for (slong i = 0; i <= d_; ++i) {
      arb_set_round_fmpz(acb_realref(poly_.v + i), f_->coeffs + i, prec);
      arb_mul_2exp_si(acb_realref(poly_.v + i), acb_realref(poly_.v + i), k_ * i);
      arb_zero(acb_imagref(poly_.v + i));
    }
  }

  void Refine(slong prec, int steps) {
    for (int step = 0; step < steps; ++step) {
      _acb_poly_refine_roots_durand_kerner(roots_.v, poly_.v, d_ + 1, prec);
      bool finite = true;
      slong worst = std::numeric_limits<slong>::max();
      for (slong j = 0; j < d_; ++j) {
        acb_srcptr z = roots_.v + j;
        if (!acb_is_finite(z)) {
          finite = false;
          break;
        }
        worst = std::min(worst, acb_rel_accuracy_bits(z));
      }
      if (!finite) {
        Restart(prec);
        continue;
      }
      for (slong j = 0; j < d_; ++j) mag_zero(arb_radref(acb_realref(roots_.v + j))), mag_zero(arb_radref(acb_imagref(roots_.v + j)));
      if (worst > prec - 8) break;
      // A step costs microseconds at 128 bits, a millisecond near 2^16.
      if ((prec > 2048 || step % 8 == 7) && clock_.Expired()) break;
    }
  }

  // Points on a circle about the roots' geometric mean, at angles that no
  // real polynomial's symmetry repeats.
  void Restart(slong prec) {
    for (slong j = 0; j < d_; ++j) {
      const double angle = 6.283185307179586 * static_cast<double>(j) / static_cast<double>(d_) + 0.4;
      arb_set_d(acb_realref(roots_.v + j), 0.9 * std::cos(angle));
      arb_set_d(acb_imagref(roots_.v + j), 0.9 * std::sin(angle));
    }
    (void)prec;
  }

  // Real, upper or lower half plane for each validated disk. A disk that
  // meets the real axis is widened to the box symmetric about it; if that
  // box still meets no other disk it holds exactly one root, which its
  // mirror image must also be: the root is real.
  bool Classify(bool loose = false) {
    kinds_.assign(static_cast<std::size_t>(d_), 0);
    re_zero_.assign(static_cast<std::size_t>(d_), 0);
    int upper = 0, lower = 0, real = 0;
    bool all = true;
    for (slong i = 0; i < d_; ++i) {
      acb_srcptr z = work_.v + i;
      if (!arb_contains_zero(acb_imagref(z))) {
        kinds_[i] = arf_sgn(arb_midref(acb_imagref(z))) > 0 ? 1 : -1;
        (kinds_[i] > 0 ? upper : lower)++;
        // The same argument about the imaginary axis, where f(-x) = +-f(x)
        // maps roots to roots.
        if (symmetric_ && arb_contains_zero(acb_realref(z))) {
          acb_t wide;
          acb_init(wide);
          acb_set(wide, z);
          mag_t m;
          mag_init(m);
          arb_get_mag(m, acb_realref(z));
          arb_zero(acb_realref(wide));
          mag_set(arb_radref(acb_realref(wide)), m);
          mag_clear(m);
          bool alone = true;
          for (slong j = 0; j < d_ && alone; ++j) {
            if (j != i && !BoxesApart(wide, work_.v + j)) alone = false;
          }
          acb_clear(wide);
          re_zero_[i] = alone;
        }
        continue;
      }
      acb_t wide;
      acb_init(wide);
      acb_set(wide, z);
      {
        mag_t m;
        mag_init(m);
        arb_get_mag(m, acb_imagref(z));
        arb_zero(acb_imagref(wide));
        mag_set(arb_radref(acb_imagref(wide)), m);
        mag_clear(m);
      }
      bool alone = true;
      for (slong j = 0; j < d_ && alone; ++j) {
        if (j != i && !BoxesApart(wide, work_.v + j)) alone = false;
      }
      acb_clear(wide);
      if (alone || loose) {
        kinds_[i] = 0;
        ++real;
        if (!alone) all = false;
      } else {
        kinds_[i] = 2;  // undecided
        all = false;
      }
    }
    if (loose) return all;
    return all && upper == lower && real + upper + lower == d_;
  }

  // Whether every part rounds to one 17-digit decimal, in x = 2^k y.
  bool Decided() {
    tiny_ = false;
    arb_t part;
    arb_init(part);
    bool decided = true;
    for (slong i = 0; i < d_ && decided; ++i) {
      re_rounded_[i] = im_rounded_[i] = false;
      if (kinds_[i] < 0) continue;
      acb_srcptr z = work_.v + i;
      if (!re_zero_[i]) {
        arb_mul_2exp_si(part, acb_realref(z), k_);
        map_.Apply(part, nullptr, prec_);
        decided = re_rounded_[i] = detail::RoundBall(part, kDigits, re17_[i]);
        // Not a tie: a real part too small yet for its ball to leave 0,
        // which it must (a real root here is not 0, the roots at zero went
        // first; a complex one is not on the imaginary axis).
        tiny_ = !decided && arb_contains_zero(part) &&
                (kinds_[i] == 0 || !clock_.imaginary_pairs);
      }
      if (decided && kinds_[i] == 1) {
        arb_mul_2exp_si(part, acb_imagref(z), k_);
        // The shift moves the real part only; the imaginary one is divided by t.
        if (!map_.Identity()) {
          arb_div_fmpz(part, part, map_.t, prec_ + static_cast<slong>(fmpz_bits(map_.t)) + 64);
        }
        decided = im_rounded_[i] = detail::RoundBall(part, kDigits, im17_[i]);
      }
    }
    arb_clear(part);
    return decided;
  }

  void Keep() {
    if (!kept_) kept_.reset(new AcbVec(d_));
    _acb_vec_set(kept_->v, work_.v, d_);
  }
  void RestoreKept() { _acb_vec_set(work_.v, kept_->v, d_); }

  // The roots of the validated disks, in x = 2^k y. A real root gets an
  // imaginary part of exactly 0; the lower half plane is the mirror image
  // of the upper, so a pair's digits agree.
  void Emit(bool certified, std::vector<Found>& out) {
    for (slong i = 0; i < d_; ++i) {
      const int kind = kinds_[i];
      if (certified && kind < 0) continue;
      Found found;
      found.multiplicity = multiplicity_;
      found.certified = certified;
      found.kind = kind == 2 ? 0 : kind;
      acb_srcptr z = work_.v + i;
      arb_mul_2exp_si(found.parts.re.ball, acb_realref(z), k_);
      if (kind == 0) {
        arb_zero(found.parts.im.ball);
        found.parts.im.is_exact = certified;
        map_.Apply(found.parts.re.ball, nullptr, prec_);
      } else {
        arb_mul_2exp_si(found.parts.im.ball, acb_imagref(z), k_);
        map_.Apply(found.parts.re.ball, found.parts.im.ball, prec_);
      }
      if (certified && re_zero_[i]) {
        // The real part of y is 0: that of x is s / t.
        fmpq_t q;
        fmpq_init(q);
        fmpq_set_fmpz_frac(q, map_.s, map_.t);
        found.parts.re.SetExact(q, std::max<slong>(prec_, kExactBallPrec));
        fmpq_clear(q);
      }
      if (certified) {
        if (re_rounded_[i]) {
          found.re17 = re17_[i];
          found.re_rounded = true;
        }
        if (kind == 1 && im_rounded_[i]) {
          found.im17 = im17_[i];
          found.im_rounded = true;
        }
      }
      if (certified && kind == 1) {
        Found mirror;
        mirror.re17 = found.re17;
        mirror.re_rounded = found.re_rounded;
        mirror.im17 = found.im17;
        mirror.im17.negative = !mirror.im17.negative;
        mirror.im_rounded = found.im_rounded;
        mirror.multiplicity = multiplicity_;
        mirror.certified = true;
        mirror.kind = -1;
        arb_set(mirror.parts.re.ball, found.parts.re.ball);
        mirror.parts.re.is_exact = found.parts.re.is_exact;
        fmpq_set(mirror.parts.re.value, found.parts.re.value);
        arb_neg(mirror.parts.im.ball, found.parts.im.ball);
        out.push_back(std::move(mirror));
      }
      out.push_back(std::move(found));
    }
  }

  const fmpz_poly_struct* f_;
  slong d_;
  int multiplicity_;
  const Map& map_;
  slong prec_ = 128;
  std::complex<long double> seeds_[4];
  bool suspect_[4] = {false, false, false, false};
  bool tiny_ = false;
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

// ---------------------------------------------------------------- factors

void AddRational(const fmpz_t num, const fmpz_t den, int multiplicity, std::vector<Found>& out) {
  Found found;
  found.multiplicity = multiplicity;
  found.certified = true;
  fmpq_t q;
  fmpq_init(q);
  fmpz_set(fmpq_numref(q), num);
  fmpz_set(fmpq_denref(q), den);
  fmpq_canonicalise(q);
  found.parts.re.SetExact(q, kExactBallPrec);
  fmpq_zero(q);
  found.parts.im.SetExact(q, kExactBallPrec);
  fmpq_clear(q);
  out.push_back(std::move(found));
}

enum class Known { kNothing, kSquarefree, kIrreducible };

// Recentring steps on one factor: each gains about the 64 bits of the
// extended seeds on the cluster's size relative to its distance from the
// centre, so a few suffice for any cluster within kMaxDigits.
constexpr int kMaxRecentre = 8;

// The seeds of the roots away from a cluster, carried over a shift, and
// whether each was itself in a group.
struct Far {
  std::vector<std::complex<long double>> seeds;
  std::vector<char> suspect;
};

bool SolveFactor(const fmpz_poly_t f, int multiplicity, Known known, const Map& map, int depth,
                 const Budget& budget, const Clock& clock, std::vector<Found>& out,
                 const Far* far = nullptr);

// The factors of f's squarefree (or complete) split, each solved; false
// when the budget ran out on some root.
bool SolveSplit(const fmpz_poly_t f, int multiplicity, bool complete, const Map& map, int depth,
                const Budget& budget, const Clock& clock, std::vector<Found>& out) {
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  if (complete) {
    fmpz_poly_factor(factors, f);
  } else {
    fmpz_poly_factor_squarefree(factors, f);
  }
  bool certified = true;
  const bool split = factors->num != 1 || factors->exp[0] != 1;
  const Known next = complete ? Known::kIrreducible : Known::kSquarefree;
  if (split) {
    for (slong i = 0; i < factors->num; ++i) {
      certified &= SolveFactor(factors->p + i, multiplicity * static_cast<int>(factors->exp[i]),
                               next, map, depth, budget, clock, out);
    }
  } else {
    certified = SolveFactor(f, multiplicity, next, map, depth, budget, clock, out);
  }
  fmpz_poly_factor_clear(factors);
  return certified;
}

// The roots of f (degree >= 1) in y, each with `multiplicity`, appended to
// out as the roots x = (y + s) / t of the equation. False when the budget
// ran out on some root.
bool SolveFactor(const fmpz_poly_t f, int multiplicity, Known known, const Map& map, int depth,
                 const Budget& budget, const Clock& clock, std::vector<Found>& out,
                 const Far* far) {
  const slong d = fmpz_poly_degree(f);
  if (d == 1) {
    // y = -f0 / f1, x = (s f1 - f0) / (t f1).
    fmpz_t num, den;
    fmpz_init(num);
    fmpz_init(den);
    fmpz_mul(num, map.s, f->coeffs + 1);
    fmpz_sub(num, num, f->coeffs);
    fmpz_mul(den, map.t, f->coeffs + 1);
    AddRational(num, den, multiplicity, out);
    fmpz_clear(num);
    fmpz_clear(den);
    return true;
  }
  Isolator isolator(f, multiplicity, map, budget, clock);
  if (far != nullptr) isolator.ReplaceFar(far->seeds, far->suspect);
  // A cluster the seeds cannot split would cost many precision doublings
  // of the whole polynomial. A multiple root is split off exactly first;
  // the remaining (squarefree) cluster is moved to the origin, x = c + y,
  // where the Newton polygon of the shifted polynomial sees its size and
  // the seeds resolve it.
  Map next;
  bool all = false;
  bool member[4] = {false, false, false, false};
  bool grouped[4] = {false, false, false, false};
  if (depth < kMaxRecentre && !clock.Expired() && isolator.RealCluster(depth > 0, next.s, next.t, all, member, grouped)) {
    if (known == Known::kNothing) {
      return SolveSplit(f, multiplicity, false, map, depth, budget, clock, out);
    }
    if (all) {
      // The cluster is every root: its centre is their mean, exactly
      // -f[d-1] / (d f[d]), and the shift removes the y^(d-1) term.
      fmpz_mul_si(next.t, f->coeffs + d, d);
      fmpz_neg(next.s, f->coeffs + d - 1);
      if (fmpz_sgn(next.t) < 0) {
        fmpz_neg(next.t, next.t);
        fmpz_neg(next.s, next.s);
      }
    }
    // g(y) = t^d f((y + s) / t) in integers.
    Poly g;
    fmpz_t power;
    fmpz_init_set_ui(power, 1);
    fmpz_poly_fit_length(g.v, d + 1);
    for (slong i = d; i >= 0; --i) {
      fmpz_mul(g.v->coeffs + i, f->coeffs + i, power);
      fmpz_mul(power, power, next.t);
    }
    _fmpz_poly_set_length(g.v, d + 1);
    fmpz_clear(power);
    fmpz_poly_taylor_shift(g.v, g.v, next.s);
    fmpz_poly_primitive_part(g.v, g.v);
    // Composed with the current map: x = (y + s' ) / t' with
    // s' = s_new + s t_new, t' = t t_new.
    Map composed;
    fmpz_mul(composed.s, map.s, next.t);
    fmpz_add(composed.s, composed.s, next.s);
    fmpz_mul(composed.t, map.t, next.t);
    slong zeros = 0;
    while (zeros < d && fmpz_is_zero(g.v->coeffs + zeros)) ++zeros;
    if (zeros > 0) {
      // The centre itself is a root (of multiplicity one: f is squarefree).
      AddRational(composed.s, composed.t, multiplicity * static_cast<int>(zeros), out);
      fmpz_poly_shift_right(g.v, g.v, zeros);
      if (fmpz_poly_degree(g.v) < 1) return true;
    }
    // The other roots' seeds, in y = t x - s.
    Far moved;
    if (zeros == 0 && fmpz_bits(next.t) < 8000 && fmpz_bits(next.s) < 8000) {
      // t is a power of two and s a 63-bit integer times one: both exact.
      slong et = 0;
      const long double tt = static_cast<long double>(fmpz_get_d_2exp(&et, next.t));
      const slong es = std::max<slong>(0, static_cast<slong>(fmpz_bits(next.s)) - 63);
      fmpz_t high;
      fmpz_init(high);
      fmpz_tdiv_q_2exp(high, next.s, static_cast<ulong>(es));
      const long double ss = static_cast<long double>(fmpz_get_si(high));
      fmpz_clear(high);
      {
        for (slong j = 0; j < d; ++j) {
          if (member[j]) continue;
          const std::complex<long double> x = isolator.Seed(j);
          const std::complex<long double> y(
              std::ldexp(x.real() * tt, static_cast<int>(et)) - std::ldexp(ss, static_cast<int>(es)),
              std::ldexp(x.imag() * tt, static_cast<int>(et)));
          moved.seeds.push_back(y);
          moved.suspect.push_back(grouped[j] || isolator.Suspect(j));
        }
      }
    }
    return SolveFactor(g.v, multiplicity, known, composed, depth + 1, budget, clock, out,
                       all ? nullptr : &moved);
  }
  const Outcome outcome = isolator.Run(known != Known::kNothing, known != Known::kIrreducible, out);
  if (outcome == Outcome::kDone) return true;
  if (outcome == Outcome::kBudget) return false;
  return SolveSplit(f, multiplicity, outcome != Outcome::kNotSquarefree, map, depth, budget, clock,
                    out);
}

// ------------------------------------------------------------------ state

constexpr slong kNearestPrec = 96;

// An arb_t that a vector can hold.
struct ArbBox {
  ArbBox() { arb_init(v); }
  ~ArbBox() { arb_clear(v); }
  ArbBox(const ArbBox&) = delete;
  ArbBox& operator=(const ArbBox&) = delete;
  ArbBox(ArbBox&& other) noexcept : ArbBox() { arb_swap(v, other.v); }
  ArbBox& operator=(ArbBox&& other) noexcept {
    arb_swap(v, other.v);
    return *this;
  }
  arb_t v;
};

struct State {
  std::vector<RootParts> roots;
  // |root| in kNearestPrec bits, computed once, on the first NearestRoot
  // (a caller asks for every root of both blocks, each against the same
  // few roots).
  mutable std::once_flag moduli_once;
  mutable std::vector<ArbBox> moduli;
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

// True when the Gaussian dyadic point w is a root of f exactly. A double
// has 53 bits and an exponent within +-1074, so at this precision every
// product and sum of f(w) is exact and a zero is a true zero.
bool IsExactRoot(const fmpz_poly_t f, const acb_t w) {
  const slong bits = 4 * (53 + 2 * 1100) + fmpz_poly_max_bits(f) + 64;
  acb_t value;
  acb_init(value);
  arb_fmpz_poly_evaluate_acb(value, f, w, bits < 0 ? -bits : bits);
  const bool zero = acb_is_zero(value);
  acb_clear(value);
  return zero;
}

Enclosure PartEnclosure(const Part& part) {
  Enclosure e;
  Decimal mid;
  if (part.is_exact) {
    detail::RoundRational(part.value, 40, mid);
    e.mid = ToText(mid);
    // Exact unless the 40 digits cut the rational short.
    fmpq_t back, t;
    fmpq_init(back);
    fmpq_init(t);
    fmpz_set_str(fmpq_numref(back), mid.digits.c_str(), 10);
    if (mid.negative) fmpz_neg(fmpq_numref(back), fmpq_numref(back));
    const std::int64_t shift = mid.exponent - static_cast<std::int64_t>(mid.digits.size()) + 1;
    fmpz_ui_pow_ui(fmpq_numref(t), 10, static_cast<ulong>(shift < 0 ? -shift : shift));
    if (shift >= 0) {
      fmpz_mul(fmpq_numref(back), fmpq_numref(back), fmpq_numref(t));
    } else {
      fmpz_set(fmpq_denref(back), fmpq_numref(t));
      fmpq_canonicalise(back);
    }
    if (!fmpq_equal(back, part.value) && !fmpq_is_zero(part.value)) {
      Decimal half{false, "5", mid.exponent - 40};
      e.rad = ToText(half);
    }
    fmpq_clear(back);
    fmpq_clear(t);
    return e;
  }
  const slong accuracy = std::clamp<slong>(arb_rel_accuracy_bits(part.ball), 0, 1000);
  const int digits = static_cast<int>(std::clamp<slong>(accuracy * 30103 / 100000 + 2, 17, 60));
  Decimal rad;
  detail::Enclose(part.ball, digits, mid, rad);
  e.mid = ToText(mid);
  e.rad = ToText(rad);
  return e;
}

int CompareMid(const arb_t a, const arb_t b) { return arf_cmp(arb_midref(a), arb_midref(b)); }

// FLINT and Arb keep caches of integers and constants per thread. A thread
// that has used this layer frees them when it ends (the guard is made before
// any other per-thread object here, so it is destroyed after them), so that
// worker threads leave nothing behind.
void FreeThreadCachesAtExit() {
  struct Cleanup {
    ~Cleanup() { flint_cleanup(); }
  };
  thread_local Cleanup cleanup;
  (void)cleanup;
}

}  // namespace

Result Solve(const std::array<std::string, 5>& texts, const std::string& separator,
             const Budget& budget) {
  FreeThreadCachesAtExit();
  Result result;
  std::array<DecimalNumber, 5> numbers;
  for (int i = 0; i < 5; ++i) {
    if (!detail::ReadDecimal(texts[i], separator, numbers[i])) return result;
  }
  // numbers[0] is the coefficient of x^4.
  int degree = -1;
  for (int i = 0; i < 5; ++i) {
    if (!numbers[i].digits.empty()) {
      degree = 4 - i;
      break;
    }
  }
  if (degree < 0) {
    result.status = Status::kAll;
    return result;
  }
  result.degree = degree;
  if (degree == 0) return result;

  std::int64_t low = std::numeric_limits<std::int64_t>::max();
  std::int64_t high = std::numeric_limits<std::int64_t>::min();
  for (const DecimalNumber& n : numbers) {
    if (n.digits.empty()) continue;
    low = std::min(low, n.scale);
    high = std::max(high, n.scale + static_cast<std::int64_t>(n.digits.size()));
  }
  if (high - low > kMaxDigits) {
    result.status = Status::kUncertified;
    result.too_large = true;
    return result;
  }

  Poly f;
  fmpz_t c, p;
  fmpz_init(c);
  fmpz_init(p);
  for (int i = 0; i < 5; ++i) {
    const DecimalNumber& n = numbers[i];
    if (n.digits.empty()) continue;
    fmpz_set_str(c, n.digits.c_str(), 10);
    fmpz_ui_pow_ui(p, 10, static_cast<ulong>(n.scale - low));
    fmpz_mul(c, c, p);
    if (n.negative) fmpz_neg(c, c);
    fmpz_poly_set_coeff_fmpz(f.v, 4 - i, c);
  }
  fmpz_clear(c);
  fmpz_clear(p);
  fmpz_poly_primitive_part(f.v, f.v);
  Poly equation;
  fmpz_poly_set(equation.v, f.v);

  Clock clock(budget.seconds);
  std::vector<Found> found;
  slong zeros = 0;
  while (fmpz_is_zero(f.v->coeffs + zeros)) ++zeros;
  if (zeros > 0) {
    fmpz_t zero, one;
    fmpz_init(zero);
    fmpz_init_set_ui(one, 1);
    AddRational(zero, one, static_cast<int>(zeros), found);
    fmpz_clear(zero);
    fmpz_clear(one);
    fmpz_poly_shift_right(f.v, f.v, zeros);
  }
  {
    // The even and odd parts E(u) and O(u), f(x) = E(x^2) + x O(x^2): a
    // root +-b i makes both vanish at u = -b^2.
    Poly even, odd, common;
    for (slong i = 0; i <= fmpz_poly_degree(f.v); ++i) {
      fmpz_poly_set_coeff_fmpz(i % 2 == 0 ? even.v : odd.v, i / 2, f.v->coeffs + i);
    }
    if (!fmpz_poly_is_zero(even.v) && !fmpz_poly_is_zero(odd.v)) {
      fmpz_poly_gcd(common.v, even.v, odd.v);
      clock.imaginary_pairs = fmpz_poly_degree(common.v) >= 1;
    }
  }
  bool certified = true;
  if (fmpz_poly_degree(f.v) >= 1) {
    const Map identity;
    certified = SolveFactor(f.v, 1, Known::kNothing, identity, 0, budget, clock, found);
  }

  // Real roots ascending, then the pairs by real part, the upper root of
  // each pair first.
  std::vector<std::size_t> order(found.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Found& x = found[a];
    const Found& y = found[b];
    if ((x.kind == 0) != (y.kind == 0)) return x.kind == 0;
    const int re = CompareMid(x.parts.re.ball, y.parts.re.ball);
    if (x.kind == 0) return re < 0;
    // Two pairs whose real parts are not told apart (equal ones, one of
    // them known exactly and the other a ball about it) go by the
    // imaginary part, as equal real parts do.
    if (re != 0 && !arb_overlaps(x.parts.re.ball, y.parts.re.ball)) return re < 0;
    arb_t ax, ay;
    arb_init(ax);
    arb_init(ay);
    arb_abs(ax, x.parts.im.ball);
    arb_abs(ay, y.parts.im.ball);
    const int im = CompareMid(ax, ay);
    arb_clear(ax);
    arb_clear(ay);
    if (im != 0) return im < 0;
    return x.kind > y.kind;
  });

  auto state = std::make_shared<State>();
  fmpz_poly_swap(state->equation.v, equation.v);
  state->roots.reserve(found.size());
  for (std::size_t i : order) {
    Found& f_i = found[i];
    ExactRoot root;
    root.multiplicity = f_i.multiplicity;
    bool re_ok = f_i.re_rounded, im_ok = f_i.im_rounded;
    if (re_ok) {
      root.re17 = std::move(f_i.re17);
    } else {
      re_ok = f_i.parts.re.Round(kDigits, root.re17);
    }
    if (im_ok) {
      root.im17 = std::move(f_i.im17);
    } else {
      im_ok = f_i.parts.im.Round(kDigits, root.im17);
    }
    root.certified = f_i.certified && re_ok && im_ok;
    if (!root.certified) certified = false;
    result.roots.push_back(std::move(root));
    state->roots.push_back(std::move(f_i.parts));
  }
  bool in_range = true;
  for (const RootParts& root : state->roots) {
    for (const arb_struct* part : {root.re.ball, root.im.ball}) {
      const arf_struct* mid = arb_midref(part);
      if (!arf_is_zero(mid) && (!arf_is_finite(mid) || arf_cmpabs_2exp_si(mid, 1000) >= 0 ||
                                arf_cmpabs_2exp_si(mid, -1000) <= 0)) {
        in_range = false;
      }
    }
  }
  if (in_range) {
    for (const RootParts& root : state->roots) {
      state->approx.emplace_back(detail::ToLongDouble(arb_midref(root.re.ball)),
                                 detail::ToLongDouble(arb_midref(root.im.ball)));
    }
  }
  result.status = certified ? Status::kCertified : Status::kUncertified;
  result.balls = std::move(state);
  return result;
}

bool Round(const Result& result, std::size_t i, bool imag, int digits, Decimal& out) {
  FreeThreadCachesAtExit();
  out = Decimal();
  const auto* state = static_cast<const State*>(result.balls.get());
  if (state == nullptr || i >= state->roots.size() || digits < 1 || digits > 40) return false;
  const Part& part = imag ? state->roots[i].im : state->roots[i].re;
  return part.Round(digits, out);
}

Enclosure EnclosureOf(const Result& result, std::size_t i, bool imag) {
  FreeThreadCachesAtExit();
  const auto* state = static_cast<const State*>(result.balls.get());
  if (state == nullptr || i >= state->roots.size()) return Enclosure();
  return PartEnclosure(imag ? state->roots[i].im : state->roots[i].re);
}

Nearest NearestRoot(const Result& result, double re, double im) {
  FreeThreadCachesAtExit();
  Nearest nearest;
  nearest.error = std::numeric_limits<double>::quiet_NaN();
  const auto* state = static_cast<const State*>(result.balls.get());
  if (state == nullptr || state->roots.empty() || !std::isfinite(re) || !std::isfinite(im)) {
    return nearest;
  }
  constexpr slong kPrec = kNearestPrec;
  acb_t w, z;
  arb_t distance, best;
  acb_init(w);
  acb_init(z);
  arb_init(distance);
  arb_init(best);
  acb_set_d_d(w, re, im);
  if (!state->approx.empty()) {
    // By squared distances in extended precision (the first of equally
    // near roots, as a conjugate pair is from a real point), then the
    // distance to that root in ball arithmetic.
    long double nearest_square = 0;
    for (std::size_t i = 0; i < state->approx.size(); ++i) {
      const long double dx = state->approx[i].real() - re;
      const long double dy = state->approx[i].imag() - im;
      const long double square = dx * dx + dy * dy;
      if (nearest.index < 0 || square < nearest_square) {
        nearest.index = static_cast<std::ptrdiff_t>(i);
        nearest_square = square;
      }
    }
    const RootParts& chosen = state->roots[static_cast<std::size_t>(nearest.index)];
    arb_set(acb_realref(z), chosen.re.ball);
    arb_set(acb_imagref(z), chosen.im.ball);
    acb_sub(z, z, w, kPrec);
    acb_abs(best, z, kPrec);
  } else {
    for (std::size_t i = 0; i < state->roots.size(); ++i) {
      const RootParts& root = state->roots[i];
      arb_set(acb_realref(z), root.re.ball);
      arb_set(acb_imagref(z), root.im.ball);
      acb_sub(z, z, w, kPrec);
      acb_abs(distance, z, kPrec);
      if (nearest.index < 0 || CompareMid(distance, best) < 0) {
        nearest.index = static_cast<std::ptrdiff_t>(i);
        arb_swap(best, distance);
      }
    }
  }
  const RootParts& root = state->roots[static_cast<std::size_t>(nearest.index)];
  const bool zero = root.re.is_exact && root.im.is_exact && fmpq_is_zero(root.re.value) &&
                    fmpq_is_zero(root.im.value);
  if (!zero) arb_div(best, best, state->Modulus(static_cast<std::size_t>(nearest.index)), kPrec);
  // A point inside the root's enclosure may be the root itself (a double
  // such as -1 + 2i often is): then its error is 0, not the enclosure's
  // width.
  if (arb_contains_zero(best) && IsExactRoot(state->equation.v, w)) arb_zero(best);
  const arf_struct* mid = arb_midref(best);
  if (!arf_is_finite(mid)) {
    nearest.error = HUGE_VAL;
  } else if (arf_cmpabs_2exp_si(mid, 1024) >= 0) {
    nearest.error = HUGE_VAL;
  } else {
    nearest.error = arf_get_d(mid, ARF_RND_NEAR);
  }
  acb_clear(w);
  acb_clear(z);
  arb_clear(distance);
  arb_clear(best);
  return nearest;
}

}  // namespace exact
