// exact_bench: the exact roots layer, timed one equation at a time on a set
// of random equations and on a hostile set, with the median, the 99.9th
// percentile and the maximum of each, and the slowest equation of each set.
// Run by hand (scripts/bench.sh runs quartic_bench):
//   build/bench/exact_bench [EQUATIONS] [random|hostile|forms]
// EQUATIONS per set (1 to 10,000,000, default 20000); one set name runs that
// set alone; "forms": the exact forms' cost against the solve's, and digits
// on demand at 1000 and 10000 digits. Anything else is refused with a message.
// Built with the program; never run by the tests.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

#include "exact_roots.h"
#include "forms/forms.h"

namespace {

using Texts = std::array<std::string, 5>;

std::string Double(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The texts of an integer polynomial of degree <= 4, highest first; each
// coefficient written as its digits and a common power of ten, so that
// the texts stay exact.
Texts FromPoly(const fmpz_poly_t p, int exponent = 0) {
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
void MulLinear(fmpz_poly_t p, const fmpz_t num, const fmpz_t den) {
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
void MulPair(fmpz_poly_t p, const fmpz_t re, const fmpz_t im, const fmpz_t den) {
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

void SetPow10(fmpz_t x, long n) {
  fmpz_set_ui(x, 10);
  fmpz_pow_ui(x, x, static_cast<ulong>(n));
}

// Random equations as a user or a batch file would type them.
std::vector<Texts> RandomSet(std::size_t count, std::mt19937_64& rng) {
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
std::vector<Texts> HostileSet(std::size_t count, std::mt19937_64& rng) {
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

void Report(const char* name, const std::vector<Texts>& set) {
  std::vector<double> times;
  times.reserve(set.size());
  std::size_t worst = 0, uncertified = 0;
  long most_work = 0;  // in the budget's units
  for (std::size_t i = 0; i < set.size(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    const exact::Result r = exact::Solve(set[i], ".");
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (times[i] > times[worst]) worst = i;
    most_work = std::max(most_work, r.work);
    // EXACT_BENCH_SHOW=1 also lists each equation over a millisecond with
    // its index (the hostile set's kind is the index modulo 8).
    if (times[i] > 1000 && std::getenv("EXACT_BENCH_SHOW") != nullptr) {
      std::printf("slow %zu: %.0f us", i, times[i]);
      for (const std::string& s : set[i]) std::printf(" %s", s.size() > 40 ? s.substr(0, 40).c_str() : s.c_str());
      std::printf("\n");
    }
    if (r.status == exact::Status::kUncertified) {
      ++uncertified;
      // EXACT_BENCH_SHOW=1 prints each equation left uncertified.
      if (std::getenv("EXACT_BENCH_SHOW") != nullptr) {
        std::printf("uncertified:");
        for (const std::string& s : set[i]) std::printf(" %s", s.c_str());
        std::printf("\n");
      }
    }
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const auto at = [&](double q) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
  };
  double total = 0;
  for (double t : times) total += t;
  std::printf("%-8s %7zu equations: median %8.1f us  p99.9 %8.1f us  max %9.1f us  mean %7.1f us  uncertified %zu"
              "  most work %ld\n",
              name, set.size(), at(0.5), at(0.999), sorted.back(), total / static_cast<double>(times.size()),
              uncertified, most_work);
  // EXACT_BENCH_SHOW=1: the mean of each kind (index modulo 4 for the
  // random set, 8 for the hostile one).
  if (std::getenv("EXACT_BENCH_SHOW") != nullptr) {
    const std::size_t kinds = std::string(name) == "random" ? 4 : 8;
    for (std::size_t k = 0; k < kinds; ++k) {
      double sum = 0;
      std::size_t n = 0;
      for (std::size_t i = k; i < times.size(); i += kinds) sum += times[i], ++n;
      std::printf("  kind %zu: mean %.1f us\n", k, n ? sum / static_cast<double>(n) : 0.0);
    }
  }
  std::printf("         slowest:");
  for (const std::string& s : set[worst]) std::printf(" \"%s\"", s.size() > 60 ? (s.substr(0, 57) + "...").c_str() : s.c_str());
  std::printf("\n");
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The forms' cost against the exact roots' own on one set: each equation
// solved, then its forms made, each timed; the medians of both and their
// ratio. Then digits on demand, 1000 and 10000 digits on the first
// equations of the set: median and maximum per equation.
void FormsReport(const char* name, const std::vector<Texts>& set) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> solve, forms;
  std::size_t closed = 0, roots = 0;
  for (const Texts& t : set) {
    const auto a = Clock::now();
    const exact::Result r = exact::Solve(t, ".");
    const auto b = Clock::now();
    const std::vector<exact::Form> f = exact::Forms(r, ".");
    const auto c = Clock::now();
    solve.push_back(std::chrono::duration<double, std::micro>(b - a).count());
    forms.push_back(std::chrono::duration<double, std::micro>(c - a).count());
    for (const exact::Form& x : f) closed += x.closed;
    roots += f.size();
  }
  if (std::getenv("EXACT_BENCH_SHOW") != nullptr) {
    // The median of each kind, solve and solve + forms.
    for (std::size_t k = 0; k < 4; ++k) {
      std::vector<double> a, b;
      for (std::size_t i = k; i < set.size(); i += 4) a.push_back(solve[i]), b.push_back(forms[i]);
      std::printf("  kind %zu: median %.1f us, with forms %.1f us\n", k, Median(a), Median(b));
    }
  }
  const double ms = Median(solve), mf = Median(forms);
  std::size_t worst = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (forms[i] - solve[i] > forms[worst] - solve[worst]) worst = i;
  }
  std::printf("%-8s forms: median solve %7.1f us, solve + forms %7.1f us (+%.1f%%), max %8.1f us; %zu of %zu forms closed, %zu failed checks\n",
              name, ms, mf, 100.0 * (mf - ms) / ms, *std::max_element(forms.begin(), forms.end()), closed, roots,
              exact::FormCheckFailures());
  std::printf("         forms slowest (%.1f us):", forms[worst] - solve[worst]);
  for (const std::string& s : set[worst]) std::printf(" \"%s\"", s.size() > 60 ? (s.substr(0, 57) + "...").c_str() : s.c_str());
  std::printf("\n");
  for (int digits : {1000, 10000}) {
    const std::size_t n = std::min<std::size_t>(set.size(), digits == 1000 ? 500 : 50);
    std::vector<double> times;
    std::size_t uncertified = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const exact::Result r = exact::Solve(set[i], ".");
      const auto a = Clock::now();
      for (const exact::RoundedRoot& x : exact::RoundRoots(r, digits)) uncertified += !x.certified;
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
    }
    std::printf("%-8s --digits %5d: %zu equations, median %8.2f ms, max %8.2f ms, %zu roots uncertified\n", name,
                digits, n, Median(times), times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
                uncertified);
  }
}

}  // namespace

// The arguments, or false with a message: a bad count must not become an
// empty set (whose percentiles would read past its end).
bool ReadArguments(int argc, char** argv, std::size_t& count, std::string& only) {
  bool counted = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "random" || arg == "hostile" || arg == "forms") {
      if (!only.empty()) return false;
      only = arg;
      continue;
    }
    const bool digits = !arg.empty() && arg.size() <= 8 &&
                        arg.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long value = digits ? std::strtoul(arg.c_str(), nullptr, 10) : 0;
    if (counted || value < 1 || value > 10000000) return false;
    count = value;
    counted = true;
  }
  return true;
}

int main(int argc, char** argv) {
  std::size_t count = 20000;
  std::string only;
  if (!ReadArguments(argc, argv, count, only)) {
    std::fprintf(stderr,
                 "usage: exact_bench [EQUATIONS] [random|hostile|forms]\n"
                 "  EQUATIONS  equations per set, a whole number from 1 to 10000000"
                 " (default 20000)\n");
    return 2;
  }
  std::mt19937_64 rng(20240501);
  const std::vector<Texts> random = RandomSet(count, rng);
  const std::vector<Texts> hostile = HostileSet(count / 4 + 8, rng);
  // One untimed pass warms the caches and the allocator.
  for (std::size_t i = 0; i < std::min<std::size_t>(200, random.size()); ++i) exact::Solve(random[i], ".");
  if (only == "forms") {
    // build/bench/exact_bench [count] forms: the forms and the digits.
    FormsReport("random", random);
    FormsReport("hostile", hostile);
    flint_cleanup();
    return 0;
  }
  if (only != "hostile") Report("random", random);
  if (only != "random") Report("hostile", hostile);
  flint_cleanup();
  return 0;
}
