#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "expr.h"
#include "forms.h"
#include "word_poly.h"

namespace exact {
namespace forms {

// A factor's texts in the three styles, written once for all its roots:
// one after the other, in one allocation.
struct FactorTexts {
  std::string_view Of(Style style) const {
    const int s = static_cast<int>(style);
    const std::size_t begin = s == 0 ? 0 : ends[s - 1];
    return std::string_view(all).substr(begin, ends[s] - begin);
  }
  std::string all;
  std::size_t ends[3] = {0, 0, 0};
};
// f of degree 1 to 4.
FactorTexts PolyTexts(const fmpz_poly_t f);
// The same texts of a quartic in words.
FactorTexts PolyTexts(const WordPoly& f);

// A described root's factor, of degree 1 to 4: a quartic in words when
// the equation was read so (no FLINT integer made), else in FLINT's
// integers. Shared by the roots it describes, and immutable but for its
// texts, written once by the first reader of any of its roots (so that a
// reader of every root makes the coefficients' digits once).
struct DescribedFactor {
  // Provided, so that make_shared constructs the members as declared
  // instead of first clearing the whole object.
  DescribedFactor() {}

  bool in_words = false;
  // The words are c times the factor, c odd and prime to 5, divided out
  // when the texts are written (most factors are never written).
  bool odd_content = false;
  WordPoly words;
  // Made only for a factor in FLINT's integers: a factor in words makes
  // no call into FLINT, in its making or its release.
  std::optional<ZPoly> poly;
  // Bytes enough for any of its roots' descriptions, found once: each of
  // the roots asks whether its texts would be cut.
  std::size_t room = 0;
  mutable std::once_flag written;
  mutable FactorTexts texts;
};
std::shared_ptr<const DescribedFactor> MakeDescribed(const WordPoly& f);
std::shared_ptr<const DescribedFactor> MakeDescribed(const fmpz_poly_t f);
// The factor f given as w = c f (as WordsOverTwosAndFives reads it).
std::shared_ptr<const DescribedFactor> MakeDescribedOverOddContent(const WordPoly& w);

// "корень k многочлена x⁴ - 10x² + 1" in `style` ("RootOf(x^4 - 10*x^2 +
// 1, k)" in ASCII), for root k (from 1, in the equation's order) of the
// factor, appended to out whole.
void AppendDescription(const DescribedFactor& f, std::size_t k, Style style, std::string& out);
// The same in pieces (see DescriptionPieces).
void DescribeInPieces(const DescribedFactor& f, std::size_t k, Style style, DescriptionPieces& out);

// Whether any of root k's three descriptions is longer than
// kMaxFormChars code points: told from the coefficients' sizes, the texts
// written only when those allow it.
// Inline, since every described root asks and nearly every factor is
// told by its room alone (bytes bound the code points from above).
bool DescriptionLongerWritten(const DescribedFactor& f, std::size_t k);
inline bool DescriptionLonger(const DescribedFactor& f, std::size_t k) {
  return f.room > kMaxFormChars && DescriptionLongerWritten(f, k);
}

// AppendNumber's text of `size` digits without a sign, written at p; at
// most size + 8 bytes. Returns the end.
char* PutNumber(char* p, const char* digits, std::size_t size, Style style);

}  // namespace forms
}  // namespace exact
