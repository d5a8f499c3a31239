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

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exact_roots.h"
#include "style.h"

namespace exact {

namespace forms {
struct DescribedFactor;
}

// A root's form. A closed form keeps its three texts; a root with no
// closed form keeps its factor (one value shared by the factor's roots)
// and its number, and its "корень k многочлена ..." texts are written only
// when read: most typed quartics are described, and most readers show no
// description. Read every text through FormText or AppendFormText, which
// give both kinds.
class Form {
 public:
  // Provided, so that a vector of forms made empty constructs each member
  // as declared instead of first clearing the whole object (a string
  // instruction each, with a start-up cost of dozens of cycles).
  Form() {}

  // A closed form (a number, radicals or cos/arccos); false for the
  // factor's description or an uncertified root.
  bool closed = false;
  // Both parts are terminating decimals (2,006; -0,5 + i): the digits
  // already say it exactly.
  bool terminating = false;
  // The texts were cut at kMaxFormChars and say so at their end.
  bool capped = false;

  // A closed form's texts (or, before the check, a candidate's).
  void SetTexts(std::string text, std::string ascii, std::string latex) {
    texts_[0] = std::move(text);
    texts_[1] = std::move(ascii);
    texts_[2] = std::move(latex);
    factor_.reset();
    number_ = 0;
  }
  // Root k (from 1, in the equation's order) of the described factor:
  // not closed, and capped when its texts would be.
  void Describe(std::shared_ptr<const forms::DescribedFactor> factor, std::size_t k);

  // The stored text in `style`; null for a described root, whose texts
  // FormText writes.
  const std::string* Stored(forms::Style style) const {
    return factor_ ? nullptr : &texts_[static_cast<int>(style)];
  }
  std::string* Stored(forms::Style style) { return factor_ ? nullptr : &texts_[static_cast<int>(style)]; }
  // A described root's factor (null for any other) and its number there.
  const forms::DescribedFactor* Factor() const { return factor_.get(); }
  std::size_t Number() const { return number_; }

 private:
  std::string texts_[3];  // in Style's order
  std::shared_ptr<const forms::DescribedFactor> factor_;
  std::size_t number_ = 0;
};

// The form's text in `style`, appended to out: a closed form's as it is
// kept, a description written from its factor (cut and marked, as every
// text, when capped).
void AppendFormText(const Form& form, forms::Style style, std::string& out);
std::string FormText(const Form& form, forms::Style style);
// All three texts, appended to out in Style's order.
void AppendFormTexts(const Form& form, std::array<std::string, 3>& out);

// A described root's text in `style` in three pieces, for a writer that
// escapes or copies the factor's polynomial once for all its roots: the
// words before the polynomial (with the root's number), the polynomial
// (the same bytes, at the same address, for every root of the factor) and
// the words after it; the polynomial stays good while the form (or a copy
// of it) does. Each piece is whole UTF-8 cut at ASCII bytes, so their
// escapes joined are the whole text's.
struct DescriptionPieces {
  std::string_view Before() const { return {before, before_size}; }
  std::string_view After() const { return {after, after_size}; }

  char before[96];
  std::size_t before_size = 0;
  std::string_view polynomial;
  char after[32];
  std::size_t after_size = 0;
};
// False, with out untouched, for a closed form and for a capped
// description (whose cut text only FormText gives).
bool PiecesOf(const Form& form, forms::Style style, DescriptionPieces& out);

// Text longer than this (in code points) is cut and marked.
constexpr std::size_t kMaxFormChars = 600;
namespace forms {
// s cut at kMaxFormChars code points, if longer, and marked as cut in
// `style`'s words.
void CapText(std::string& s, Style style);
}  // namespace forms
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
