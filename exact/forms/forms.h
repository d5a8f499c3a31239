#pragma once

// Exact forms and digits on demand for the exact roots of a Result.
//
// Each distinct root gets a form from the complete factorisation of the
// equation's integer polynomial over the rationals: a rational exactly, the
// roots of a quadratic, biquadratic, cubic or quartic factor in radicals
// (or the trigonometric form of a cubic with three real roots), and
// otherwise the factor's description. Every form is evaluated in ball
// arithmetic from its ASCII text before it is given; a form whose ball is
// not inside its own root's certified disk, or meets another root's, is
// replaced by the description.

#include <cstddef>
#include <string>
#include <vector>

#include "exact_roots.h"

namespace exact {

struct Form {
  std::string text;   // Unicode: √, ∛, ∜, i, the user's separator
  std::string ascii;  // sqrt, cbrt, "." separator, for pasting into a program
  std::string latex;
  // A closed form (a number, radicals or cos/arccos); false for the
  // factor's description ("корень 2 многочлена ...") or an uncertified root.
  bool closed = false;
  // Both parts are terminating decimals (2,006; -0,5 + i): the digits
  // already say it exactly.
  bool terminating = false;
  // The texts were cut at kMaxFormChars and say so at their end.
  bool capped = false;
};

// Text longer than this (in code points) is cut and marked.
constexpr std::size_t kMaxFormChars = 600;
// A quartic's radicals are given only within this length.
constexpr std::size_t kMaxQuarticChars = 200;

// The forms of every root of result, in its order; empty when the result
// holds no certified roots. `separator` is the user's decimal separator.
std::vector<Form> Forms(const Result& result, const std::string& separator);

// The check itself: the index of the root of result whose certified disk
// holds the ball of the ASCII text's value and which meets no other disk,
// or -1 (a text that does not read, or a value no disk decides).
long RootOfForm(const Result& result, const std::string& ascii);

// How many forms failed their check in this process (each was replaced by
// the factor's description): a count that should stay 0.
std::size_t FormCheckFailures();

// Digits on demand: both parts of every root correctly rounded to `digits`
// significant digits (1 to kMaxDigitsOnDemand), the enclosures refined on
// the equation's squarefree part under a budget of precision. A root whose
// rounding the budget left undecided has certified false and the rounding
// of its midpoints; digits out of range give no roots.
constexpr int kMaxDigitsOnDemand = 10000;
struct RoundedRoot {
  Decimal re, im;
  bool certified = false;
};
std::vector<RoundedRoot> RoundRoots(const Result& result, int digits);

}  // namespace exact
