#pragma once

// What the forms and the digits read from a Result, in one place: the
// equation's integer polynomial, each root's certified disk and its exact
// parts. Only source.cpp knows how a Result keeps them.

#include <string>
#include <vector>

#include "exact_roots.h"
#include "values.h"
#include "word_poly.h"

namespace exact {
namespace forms {

struct SourceRoot {
  // Provided, so that a vector of roots resized constructs the members as
  // declared instead of first clearing each whole root.
  SourceRoot() {}

  Acb disk;  // holds this root and no other root of the equation
  int multiplicity = 1;
  bool certified = false;
  // A part known exactly (a rational root's both parts, a real root's 0).
  bool re_exact = false, im_exact = false;
  Q re, im;
  // Doubles near the disk's parts, for the cheap test that a value is far
  // from it; made on the first such test (forms.cpp).
  mutable bool near_made = false;
  mutable double near[4];
};

struct Source {
  ZPoly equation;
  std::vector<SourceRoot> roots;
};

// False when result keeps no roots to work on.
bool ReadSource(const Result& result, Source& out);

// The equation's primitive integer polynomial alone, for a result of
// either path (no disk, no Newton step); false when result keeps none.
bool ReadEquation(const Result& result, Source& out);

// Whether result came from the fast path (of any route).
bool FromFastPath(const Result& result);

// For a result of the fast path, its own disks as they came from the
// solve (certified, but some 2^-100 of the root wide, before the Newton
// step that ReadSource's give them) and the same primitive equation;
// false for any other result. Cheap: no polynomial evaluation.
bool ReadFastDisks(const Result& result, Source& out);

// For a result of the fast path whose equation is a quartic with every
// coefficient of the primitive polynomial below 2^128: those coefficients,
// the same as ReadEquation's. False for any other result.
bool ReadWordEquation(const Result& result, WordPoly& out);
// The same coefficients before the content's odd part prime to 5 is
// divided out (WordsOverTwosAndFives), with past_word32 telling whether
// a primitive coefficient reaches 2^32. False where
// ReadWordEquation is, and when these words pass 2^128.
bool ReadWordsOverOddContent(const Result& result, WordPoly& out, bool& past_word32);
// Whether some coefficient as the fast path read it may be 2^32 or more
// (false for small typed integers, and for any other result).
bool MayPassWord32(const Result& result);

// The rounding routines of the exact layer: x to `digits` significant
// digits when every point of the ball rounds alike, and a rational
// correctly rounded (ties to even).
bool RoundBallTo(const arb_t x, int digits, Decimal& out);

// The root of source whose disk holds the value of the ASCII form while
// no other disk meets it, its index (forms.cpp). Every form shown passes
// this test. Otherwise kOutside when some precision shows the value
// outside every disk (the form is wrong), and kUndecided when no precision
// up to max_prec decides (or the text cannot be evaluated there): the form
// may be right, but it is not shown either.
constexpr long kOutside = -1;
constexpr long kUndecided = -2;
long Locate(const std::string& ascii, const Source& source, slong max_prec);
void RoundRationalTo(const fmpq_t q, int digits, Decimal& out);

}  // namespace forms
}  // namespace exact
