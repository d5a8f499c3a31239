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
