// A form's texts: a closed form's kept, a description's written from its
// factor when read.

#include <utility>

#include "describe.h"
#include "forms.h"

namespace exact {

using forms::Style;

// k counts from 1: the callers in forms.cpp pass j + 1 for index j.
void Form::Describe(std::shared_ptr<const forms::DescribedFactor> factor, std::size_t k) {
  for (std::string& t : texts_) t.clear();
  closed = false;
  terminating = false;
  // Read before the next line moves factor away and leaves it null.
  capped = forms::DescriptionLonger(*factor, k);
  factor_ = std::move(factor);
  number_ = k;
}

void AppendFormText(const Form& form, Style style, std::string& out) {
  if (const std::string* stored = form.Stored(style)) {
    out += *stored;
    return;
  }
  if (!form.capped) {
    forms::AppendDescription(*form.Factor(), form.Number(), style, out);
    return;
  }
  // CapText counts from the start of its string, so a separate one keeps text already in out from
  // being counted or cut.
  std::string whole;
  forms::AppendDescription(*form.Factor(), form.Number(), style, whole);
  forms::CapText(whole, style);
  out += whole;
}

std::string FormText(const Form& form, Style style) {
  std::string out;
  AppendFormText(form, style, out);
  return out;
}

void AppendFormTexts(const Form& form, std::array<std::string, 3>& out) {
  for (int s = 0; s < 3; ++s) AppendFormText(form, static_cast<Style>(s), out[s]);
}

// On false, out is untouched: the form has no factor, or its text has to be cut.
bool PiecesOf(const Form& form, Style style, DescriptionPieces& out) {
  if (form.Factor() == nullptr || form.capped) return false;
  forms::DescribeInPieces(*form.Factor(), form.Number(), style, out);
  return true;
}

void forms::CapText(std::string& s, Style style) {
  static const char* const kMarks[3] = {"… (сокращено)", "... (capped)", "\\ldots\\ (\\text{сокращено})"};
  std::size_t count = 0, pos = 0;
  for (; pos < s.size(); ++pos) {
    // Bytes 10xxxxxx continue a code point, so "é" (C3 A9) counts once and the cut never splits a
    // character.
    if ((static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80 && ++count > kMaxFormChars) break;
  }
  // For a text within the limit pos equals its size: nothing is erased, but the mark is still
  // added.
  s.erase(pos);
  s += kMarks[static_cast<int>(style)];
}

}  // namespace exact
