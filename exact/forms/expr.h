#pragma once

// A form as a sum of terms, each a rational times an optional i times a
// product of radicals (or of a cosine), with the renderings in the three
// styles. Builders keep radicands real and positive, so every radical is
// its principal (real) value.

#include <memory>
#include <string>
#include <vector>

#include "style.h"
#include "values.h"

namespace exact {
namespace forms {

struct Atom;
using AtomPtr = std::shared_ptr<const Atom>;

struct Term {
  Q coef;
  bool imag = false;
  std::vector<AtomPtr> atoms;  // empty: a rational (times i when imag)
};

// The sum of its terms; no terms is 0.
struct Lin {
  std::vector<Term> terms;
};

struct Atom {
  enum Kind {
    kSqrt,    // √arg
    kCbrt,    // ∛arg
    kRoot4,   // ∜arg
    kCos,     // cos(arccos(arg)/3 - 2πk/3)
    kCosPi,   // cos(angle·π)
  } kind;
  Lin arg;
  int k = 0;
  Q angle;
  // Its rendering in each style (Style's order), written on first use: a
  // resolvent's radicals recur in every root's text. The ASCII one also
  // tells like terms apart.
  mutable std::string text[3];
};

// The rendering of l; `separator` is the decimal separator of the text
// style (ASCII always uses ".", LaTeX the separator in braces).
std::string Render(const Lin& l, Style style, const std::string& separator);

// A rational, as the window shows a number: a terminating decimal of at
// most 40 digits when the denominator has only the primes 2 and 5, else
// p/q in lowest terms.
std::string RenderRational(const fmpq_t q, Style style, const std::string& separator);

// Helpers for building: l1 + l2, c * l, t * l (i*i = -1), like terms
// merged, zero terms dropped, the rational term first.
Lin Sum(const Lin& a, const Lin& b);
Lin Scale(const Lin& a, const Q& c);
Lin Times(const Lin& a, const Term& t);
Lin Rational(const Q& q);
Lin Single(const Term& t);

// An integer in a form: its digits, or m·10¹²⁰ (1e120, 10^{120}) from
// kPowerOfTenFrom trailing zeros on.
constexpr std::size_t kPowerOfTenFrom = 6;
std::string NumberText(const fmpz_t z, Style style);
std::string NumberText(const std::string& digits, Style style);
// The same appended to out, from `size` digits (a sign first, if any).
void AppendNumber(std::string& out, const char* digits, std::size_t size, Style style);

// Code points of a UTF-8 text.
std::size_t Length(const std::string& text);

}  // namespace forms
}  // namespace exact
