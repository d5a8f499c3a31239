#pragma once

// The exact roots' benchmark sets: random equations as a user or a batch
// file would type them, and hostile ones (clusters, multiple roots, long
// texts, exponents far apart). Shared by exact_bench and the tests that
// compare the fast path with the Arb path on them.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include <flint/fmpz.h>
#include <flint/fmpq.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_poly.h>

#include "exact_roots.h"

namespace exact_sets {

using Texts = std::array<std::string, 5>;

inline std::string Double(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The texts of an integer polynomial of degree <= 4, highest first; each
// coefficient written as its digits and a common power of ten, so that
// the texts stay exact.
inline Texts FromPoly(const fmpz_poly_t p, int exponent = 0) {
  Texts t;
  for (int i = 0; i < 5; ++i) {
    fmpz_t c;
    fmpz_init(c);
    fmpz_poly_get_coeff_fmpz(c, p, 4 - i);
    char* s = fmpz_get_str(nullptr, 10, c);
    t[i] = s;
    if (exponent != 0 && !fmpz_is_zero(c)) t[i] += "e" + std::to_string(exponent);
    flint_free(s);
    fmpz_clear(c);
  }
  return t;
}

// Multiplies p by (den * x - num).
inline void MulLinear(fmpz_poly_t p, const fmpz_t num, const fmpz_t den) {
  fmpz_poly_t l;
  fmpz_poly_init(l);
  fmpz_t n;
  fmpz_init(n);
  fmpz_neg(n, num);
  fmpz_poly_set_coeff_fmpz(l, 0, n);
  fmpz_poly_set_coeff_fmpz(l, 1, den);
  fmpz_poly_mul(p, p, l);
  fmpz_clear(n);
  fmpz_poly_clear(l);
}

// Multiplies p by den^2 ((x - a)^2 + b^2) for a = re / den, b = im / den.
inline void MulPair(fmpz_poly_t p, const fmpz_t re, const fmpz_t im, const fmpz_t den) {
  fmpz_poly_t q;
  fmpz_poly_init(q);
  fmpz_t c;
  fmpz_init(c);
  fmpz_mul(c, den, den);
  fmpz_poly_set_coeff_fmpz(q, 2, c);
  fmpz_mul(c, re, den);
  fmpz_mul_si(c, c, -2);
  fmpz_poly_set_coeff_fmpz(q, 1, c);
  fmpz_mul(c, re, re);
  fmpz_addmul(c, im, im);
  fmpz_poly_set_coeff_fmpz(q, 0, c);
  fmpz_poly_mul(p, p, q);
  fmpz_clear(c);
  fmpz_poly_clear(q);
}

inline void SetPow10(fmpz_t x, long n) {
  fmpz_set_ui(x, 10);
  fmpz_pow_ui(x, x, static_cast<ulong>(n));
}

// Random equations as a user or a batch file would type them.
inline std::vector<Texts> RandomSet(std::size_t count, std::mt19937_64& rng) {
  std::vector<Texts> set;
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> small(-20, 20);
  for (std::size_t n = 0; n < count; ++n) {
    Texts t;
    switch (n % 4) {
      case 0:  // random coefficients of random magnitudes
        for (auto& s : t) s = Double(unit(rng) * std::pow(10.0, 3 * unit(rng)));
        break;
      case 1: {  // roots of any kind, spread up to 1e9, coefficients as doubles
        double c[5] = {1, 0, 0, 0, 0};
        auto mul = [&](double b, double a) {  // by x^2 + b x + a
          double r[5] = {0, 0, 0, 0, 0};
          for (int i = 0; i < 5; ++i) {
            if (i + 2 < 5) r[i + 2] += c[i];
            if (i + 1 < 5) r[i + 1] += b * c[i];
            r[i] += a * c[i];
          }
          std::copy(r, r + 5, c);
        };
        for (int pair = 0; pair < 2; ++pair) {
          const double x = unit(rng) * std::pow(10.0, 4.5 * (unit(rng) + 1));
          const double y = unit(rng) * std::pow(10.0, 4.5 * (unit(rng) + 1));
          if (rng() % 2) {
            mul(-(x + y), x * y);
          } else {
            mul(-2 * x, x * x + y * y);
          }
        }
        // c[i] is the coefficient of x^(i) counted from the top.
        for (int i = 0; i < 5; ++i) t[4 - i] = Double(c[4 - i]);
        std::reverse(t.begin(), t.end());
        std::reverse(t.begin(), t.end());
        break;
      }
      case 2:  // small integer coefficients
        for (auto& s : t) s = std::to_string(small(rng));
        if (t[0] == "0") t[0] = "1";
        break;
      default: {  // integer roots, some repeated
        fmpz_poly_t p;
        fmpz_poly_init(p);
        fmpz_poly_set_ui(p, 1);
        fmpz_t num, one;
        fmpz_init(num);
        fmpz_init_set_ui(one, 1);
        for (int i = 0; i < 4; ++i) {
          fmpz_set_si(num, small(rng));
          MulLinear(p, num, one);
        }
        t = FromPoly(p);
        fmpz_clear(num);
        fmpz_clear(one);
        fmpz_poly_clear(p);
      }
    }
    set.push_back(t);
  }
  return set;
}

// Hostile equations: coefficient spreads up to the double range, four-fold
// and near-four-fold roots, roots 1e-15 apart, 300-digit coefficients,
// roots at 1e+-150, exponents near +-500.
inline std::vector<Texts> HostileSet(std::size_t count, std::mt19937_64& rng) {
  std::vector<Texts> set;
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<long> digits6(1, 999999);
  fmpz_t num, den, im, t;
  fmpz_init(num);
  fmpz_init(den);
  fmpz_init(im);
  fmpz_init(t);
  fmpz_poly_t p;
  fmpz_poly_init(p);
  for (std::size_t n = 0; n < count; ++n) {
    Texts texts;
    fmpz_poly_set_ui(p, 1);
    switch (n % 8) {
      case 0:  // coefficients anywhere in the double range
        for (auto& s : texts) s = Double(unit(rng) * std::pow(10.0, 308 * unit(rng)));
        if (texts[0] == "0") texts[0] = "1";
        break;
      case 1:  // a four-fold root a = m / 10^3
        fmpz_set_si(num, digits6(rng) * (rng() % 2 ? 1 : -1));
        SetPow10(den, 3);
        for (int i = 0; i < 4; ++i) MulLinear(p, num, den);
        texts = FromPoly(p);
        break;
      case 2: {  // a four-fold root moved by 10^-k: (x - a)^4 - 10^-k
        fmpz_set_si(num, digits6(rng));
        SetPow10(den, 3);
        for (int i = 0; i < 4; ++i) MulLinear(p, num, den);
        const long k = 20 + static_cast<long>(rng() % 60);
        // p / 10^12 - 10^-k, as p * 10^(k-12) - 1 over 10^k
        SetPow10(t, k - 12);
        fmpz_poly_scalar_mul_fmpz(p, p, t);
        fmpz_poly_get_coeff_fmpz(t, p, 0);
        fmpz_sub_ui(t, t, 1);
        fmpz_poly_set_coeff_fmpz(p, 0, t);
        texts = FromPoly(p, static_cast<int>(-k));
        break;
      }
      case 3: {  // roots 1e-15 apart: 1, 1 + 1e-15, and two more
        SetPow10(den, 15);
        fmpz_set(num, den);
        MulLinear(p, num, den);
        fmpz_add_ui(num, num, 1);
        MulLinear(p, num, den);
        fmpz_set_si(num, digits6(rng));
        fmpz_set_si(im, digits6(rng));
        MulPair(p, num, im, den);
        texts = FromPoly(p);
        break;
      }
      case 4: {  // 300-digit coefficients
        for (auto& s : texts) {
          s = rng() % 2 ? "-" : "";
          for (int i = 0; i < 300; ++i) s += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
          s.insert(s.size() - 150, ".");
        }
        break;
      }
      case 5: {  // roots 1e-150 and 1e150 with a complex pair at 1
        SetPow10(den, 150);
        fmpz_one(num);
        MulLinear(p, num, den);
        fmpz_one(t);
        MulLinear(p, den, t);
        fmpz_set_si(num, digits6(rng));
        fmpz_set_si(im, digits6(rng));
        SetPow10(den, 6);
        MulPair(p, num, im, den);
        texts = FromPoly(p);
        break;
      }
      case 6:  // exponents near +-500 and 17-digit coefficients
        for (auto& s : texts) {
          s = Double(unit(rng));
          s += (s.find('e') == std::string::npos ? "e" : "") + std::to_string(static_cast<int>(499 * unit(rng)));
          if (s.find('e') != s.rfind('e')) s = "1e" + std::to_string(static_cast<int>(499 * unit(rng)));
        }
        break;
      default: {  // a near-double root pair and a near-double pair
        SetPow10(den, 17);
        fmpz_set_si(num, digits6(rng));
        fmpz_mul(num, num, den);
        MulLinear(p, num, den);
        fmpz_add_ui(num, num, 1);
        MulLinear(p, num, den);
        fmpz_set_si(t, digits6(rng));
        fmpz_mul(t, t, den);
        fmpz_set(im, den);
        MulPair(p, t, im, den);
        texts = FromPoly(p);
      }
    }
    set.push_back(texts);
  }
  fmpz_poly_clear(p);
  fmpz_clear(num);
  fmpz_clear(den);
  fmpz_clear(im);
  fmpz_clear(t);
  return set;
}

// Two clusters of roots at once, 1e-30 to 1e-300 wide, as
// x^2 (x + 1)^2 + 1e-300: centres rational, irrational or complex, pairs of
// real or of complex roots, near each other or decades apart, and a
// rational double root beside an irrational one it equals to many digits.
// Every coefficient is a decimal typed exactly.
class ClusterMaker {
 public:
  ClusterMaker() {
    fmpq_poly_init(p_);
    fmpq_poly_init(q_);
    fmpq_init(a_);
    fmpq_init(b_);
    fmpq_init(w_);
    fmpq_init(t_);
  }
  ~ClusterMaker() {
    fmpq_poly_clear(p_);
    fmpq_poly_clear(q_);
    fmpq_clear(a_);
    fmpq_clear(b_);
    fmpq_clear(w_);
    fmpq_clear(t_);
  }
  ClusterMaker(const ClusterMaker&) = delete;
  ClusterMaker& operator=(const ClusterMaker&) = delete;

  void Make(std::size_t n, std::mt19937_64& rng) {
    const long k = 30 + static_cast<long>(rng() % 271);  // the width 10^-k
    const bool plus = rng() % 2 == 0;                    // pairs complex (+) or real (-)
    Decimal(w_, 1, k);
    fmpq_poly_one(p_);
    switch (n % 9) {
      case 0:  // (x - a)^2 (x - b)^2 +- (w (a - b))^2, a and b short decimals
      case 5: {  // the same with b decades away
        Short(rng, a_);
        if (n % 9 == 0) {
          Short(rng, b_);
        } else {
          Decimal(b_, 1 + static_cast<long>(rng() % 9), -static_cast<long>(rng() % 201) + 100);
        }
        if (fmpq_equal(a_, b_)) fmpq_add_si(b_, b_, 1);
        MulRoot(a_), MulRoot(a_), MulRoot(b_), MulRoot(b_);
        fmpq_sub(t_, a_, b_);
        fmpq_mul(t_, t_, w_);
        if (n % 9 == 5) {  // as wide against the nearer centre
          fmpq_t m;
          fmpq_init(m);
          fmpq_t other;
          fmpq_init(other);
          fmpq_abs(m, a_);
          fmpq_abs(other, b_);
          if (fmpq_cmp(other, m) < 0) fmpq_swap(m, other);
          fmpq_clear(other);
          if (!fmpq_is_zero(m)) fmpq_mul(t_, t_, m);
          fmpq_clear(m);
        }
        fmpq_mul(t_, t_, t_);
        AddConstant(plus);
        break;
      }
      case 1:  // (x^2 -+ q)^2 +- 4 q w^2: centres +-sqrt(q) or +-i sqrt(q)
      case 2: {
        Decimal(a_, 2 + static_cast<long>(rng() % 4999), 2);
        if (n % 9 == 1) fmpq_neg(a_, a_);
        MulQuadratic(0, a_), MulQuadratic(0, a_);
        fmpq_abs(t_, a_);
        fmpq_mul(t_, t_, w_);
        fmpq_mul(t_, t_, w_);
        fmpq_mul_si(t_, t_, 4);
        AddConstant(plus);
        break;
      }
      case 3: {  // (x^2 + u x + v)^2 +- w^2, any centres
        Short(rng, a_);
        Short(rng, b_);
        MulQuadratic(a_, b_), MulQuadratic(a_, b_);
        fmpq_mul(t_, w_, w_);
        AddConstant(plus);
        break;
      }
      case 4: {  // ((x - a)^2 - w^2) ((x - b)^2 +- w'^2), factored over Q
        Short(rng, a_);
        Short(rng, b_);
        if (fmpq_equal(a_, b_)) fmpq_add_si(b_, b_, 1);
        for (int f = 0; f < 2; ++f) {
          fmpq_poly_zero(q_);
          fmpq_poly_set_coeff_si(q_, 2, 1);
          const fmpq* c = f == 0 ? a_ : b_;
          fmpq_mul_si(t_, c, -2);
          fmpq_poly_set_coeff_fmpq(q_, 1, t_);
          fmpq_mul(t_, c, c);
          if (f == 1) Decimal(w_, 1, 30 + static_cast<long>(rng() % 271));
          fmpq_t w2;
          fmpq_init(w2);
          fmpq_mul(w2, w_, w_);
          if (f == 0 || !plus) fmpq_neg(w2, w2);
          fmpq_add(t_, t_, w2);
          fmpq_clear(w2);
          fmpq_poly_set_coeff_fmpq(q_, 0, t_);
          fmpq_poly_mul(p_, p_, q_);
        }
        break;
      }
      case 6:  // (x^2 - 2 r1 x + q1)(x^2 - 2 r2 x + q2), r = sqrt(q) to k digits
      case 7: {  // (x - r1)^2 (x^2 - q1): a rational double root by an irrational one
        const long q1 = NonSquare(2 + static_cast<long>(rng() % 30));
        long q2 = NonSquare(2 + static_cast<long>(rng() % 30));
        if (q2 == q1) q2 = NonSquare(q2 + 1);
        SqrtDigits(a_, q1, k);
        if (n % 9 == 6) {
          SqrtDigits(b_, q2, k);
          fmpq_set_si(t_, q1, 1);
          MulQuadratic(a_, t_, true);
          fmpq_set_si(t_, q2, 1);
          MulQuadratic(b_, t_, true);
        } else {
          MulRoot(a_), MulRoot(a_);
          fmpq_set_si(t_, -q1, 1);
          MulQuadratic(0, t_);
        }
        break;
      }
      default: {  // (x - a)^2 (x - b)^2 +- w x: the linear term moved
        Short(rng, a_);
        Short(rng, b_);
        if (fmpq_equal(a_, b_)) fmpq_add_si(b_, b_, 1);
        MulRoot(a_), MulRoot(a_), MulRoot(b_), MulRoot(b_);
        fmpq_poly_get_coeff_fmpq(t_, p_, 1);
        if (plus) {
          fmpq_add(t_, t_, w_);
        } else {
          fmpq_sub(t_, t_, w_);
        }
        fmpq_poly_set_coeff_fmpq(p_, 1, t_);
      }
    }
  }

  // The texts of p: integers over a common power of ten.
  Texts Written() {
    fmpz_poly_t z;
    fmpz_poly_init(z);
    fmpz_t den;
    fmpz_init(den);
    fmpq_poly_get_denominator(den, p_);
    // The denominator is 2^a 5^b: the least power of ten it divides.
    long e = 0;
    fmpz_t power;
    fmpz_init_set_ui(power, 1);
    while (!fmpz_divisible(power, den)) {
      fmpz_mul_ui(power, power, 10);
      ++e;
    }
    fmpz_clear(power);
    fmpq_poly_t scaled;
    fmpq_poly_init(scaled);
    SetPow10(den, e);
    fmpq_poly_scalar_mul_fmpz(scaled, p_, den);
    fmpq_poly_get_numerator(z, scaled);
    // Each coefficient as its digits without trailing zeros and its own
    // exponent.
    Texts t;
    for (int i = 0; i < 5; ++i) {
      fmpz_poly_get_coeff_fmpz(den, z, 4 - i);
      long exponent = -e;
      while (!fmpz_is_zero(den) && fmpz_divisible_si(den, 10)) {
        fmpz_divexact_ui(den, den, 10);
        ++exponent;
      }
      char* digits = fmpz_get_str(nullptr, 10, den);
      t[i] = digits;
      flint_free(digits);
      if (exponent != 0 && !fmpz_is_zero(den)) t[i] += "e" + std::to_string(exponent);
    }
    fmpq_poly_clear(scaled);
    fmpz_clear(den);
    fmpz_poly_clear(z);
    return t;
  }

 private:
  // m 10^-e.
  static void Decimal(fmpq_t x, long m, long e) {
    fmpz_set_si(fmpq_numref(x), m);
    fmpz_one(fmpq_denref(x));
    fmpz_t p;
    fmpz_init(p);
    SetPow10(p, e < 0 ? -e : e);
    if (e >= 0) {
      fmpz_set(fmpq_denref(x), p);
    } else {
      fmpz_mul(fmpq_numref(x), fmpq_numref(x), p);
    }
    fmpz_clear(p);
    fmpq_canonicalise(x);
  }
  // A decimal of up to three places in (-3, 3).
  static void Short(std::mt19937_64& rng, fmpq_t x) {
    const long places = static_cast<long>(rng() % 4);
    long scale = 1;
    for (long i = 0; i < places; ++i) scale *= 10;
    Decimal(x, static_cast<long>(rng() % static_cast<unsigned long>(6 * scale + 1)) - 3 * scale, places);
  }
  static long NonSquare(long q) {
    const long r = std::lround(std::sqrt(static_cast<double>(q)));
    return r * r == q ? q + 1 : q;
  }
  // sqrt(q) cut to k places.
  static void SqrtDigits(fmpq_t x, long q, long k) {
    fmpz_t r;
    fmpz_init(r);
    SetPow10(r, 2 * k);
    fmpz_mul_si(r, r, q);
    fmpz_sqrt(r, r);
    fmpz_set(fmpq_numref(x), r);
    SetPow10(fmpq_denref(x), k);
    fmpq_canonicalise(x);
    fmpz_clear(r);
  }
  void MulRoot(const fmpq_t r) {
    fmpq_poly_zero(q_);
    fmpq_poly_set_coeff_si(q_, 1, 1);
    fmpq_t m;
    fmpq_init(m);
    fmpq_neg(m, r);
    fmpq_poly_set_coeff_fmpq(q_, 0, m);
    fmpq_clear(m);
    fmpq_poly_mul(p_, p_, q_);
  }
  // By x^2 + u x + v (x^2 - 2 u x + v when doubled); u null for 0.
  void MulQuadratic(const fmpq* u, const fmpq_t v, bool doubled = false) {
    fmpq_poly_zero(q_);
    fmpq_poly_set_coeff_si(q_, 2, 1);
    if (u != nullptr) {
      fmpq_t c;
      fmpq_init(c);
      fmpq_mul_si(c, u, doubled ? -2 : 1);
      fmpq_poly_set_coeff_fmpq(q_, 1, c);
      fmpq_clear(c);
    }
    fmpq_poly_set_coeff_fmpq(q_, 0, v);
    fmpq_poly_mul(p_, p_, q_);
  }
  void AddConstant(bool plus) {
    fmpq_t c;
    fmpq_init(c);
    fmpq_poly_get_coeff_fmpq(c, p_, 0);
    if (plus) {
      fmpq_add(c, c, t_);
    } else {
      fmpq_sub(c, c, t_);
    }
    fmpq_poly_set_coeff_fmpq(p_, 0, c);
    fmpq_clear(c);
  }

  fmpq_poly_t p_, q_;
  fmpq_t a_, b_, w_, t_;
};

inline std::vector<Texts> ClusterSet(std::size_t count, std::mt19937_64& rng) {
  std::vector<Texts> set;
  ClusterMaker maker;
  for (std::size_t n = 0; n < count; ++n) {
    maker.Make(n, rng);
    set.push_back(maker.Written());
  }
  return set;
}

// Coefficients uniform in [-10, 10) written with 17 digits, as the batch
// throughput script makes them.
inline std::vector<Texts> UniformSet(std::size_t count, std::mt19937_64& rng) {
  std::vector<Texts> set(count);
  std::uniform_real_distribution<double> coefficient(-10.0, 10.0);
  for (Texts& t : set) {
    for (std::string& s : t) s = Double(coefficient(rng));
    if (t[0] == "0") t[0] = "1";
  }
  return set;
}

// Everything a caller can ask of a result, as one text: the status and
// roots, each part rounded to several digit counts, the enclosures, and
// the nearest root to a few points with its error's bits. Two results
// that answer alike give the same text.
inline std::string Answers(const exact::Result& r) {
  std::string s = std::to_string(static_cast<int>(r.status)) + " d" + std::to_string(r.degree) +
                  (r.too_large ? " large" : "") + "\n";
  std::vector<std::pair<double, double>> points = {{0, 0}, {1, 1}, {-3.5, 1e-9}};
  char bits[64];
  for (std::size_t i = 0; i < r.roots.size(); ++i) {
    const exact::ExactRoot& root = r.roots[i];
    s += exact::ToText(root.re17) + " " + exact::ToText(root.im17) + " m" +
         std::to_string(root.multiplicity) + (root.certified ? " c" : " u");
    for (bool imag : {false, true}) {
      for (int digits : {1, 2, 6, 15, 16, 17, 18, 25, 40}) {
        exact::Decimal d;
        const bool ok = exact::Round(r, i, imag, digits, d);
        s += " " + exact::ToText(d) + (ok ? "" : "?");
      }
      const exact::Enclosure e = exact::EnclosureOf(r, i, imag);
      s += " [" + e.mid + " +- " + e.rad + "]";
    }
    s += "\n";
    const double re = std::strtod(exact::ToText(root.re17).c_str(), nullptr);
    const double im = std::strtod(exact::ToText(root.im17).c_str(), nullptr);
    points.push_back({re, im});
    points.push_back({std::nextafter(re, HUGE_VAL), im});
  }
  // Halfway between neighbouring roots: two roots about equally near.
  for (std::size_t i = 1; i < r.roots.size(); ++i) {
    const auto& a = points[3 + 2 * (i - 1)];
    const auto& b = points[3 + 2 * i];
    points.push_back({a.first / 2 + b.first / 2, a.second / 2 + b.second / 2});
  }
  for (const auto& point : points) {
    const exact::Nearest n = exact::NearestRoot(r, point.first, point.second);
    std::snprintf(bits, sizeof bits, " %td:%a", n.index, n.error);
    s += bits;
  }
  return s;
}

// The answers of the Arb path and of the default solve (the fast path
// where it decides) to one equation, solved afresh for each.
inline exact::Result SolveArb(const Texts& t) {
  exact::Budget arb;
  arb.fast = false;
  return exact::Solve(t, ".", arb);
}

}  // namespace exact_sets
