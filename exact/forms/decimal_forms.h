#pragma once

// The forms of roots known exactly as short decimals, and their check: the
// form's ASCII text read back (Evaluate) must give its own root and no
// other one.

#include <string>
#include <vector>

#include "forms.h"
#include "values.h"

namespace exact {
namespace forms {

// Integers below 10^15 in size are written alike in every style.
constexpr slong kShortInteger = 1000000000000000;

// The form of an integer |v| < kShortInteger, written into form (a fresh
// one): its digits, in all three texts.
void WriteInteger(slong v, Form& form);

// Whether the text reads as exactly the integer v (EvaluateInteger).
// False says nothing about other texts (ShowsRoot decides those).
bool ShowsInteger(const std::string& ascii, slong v);

// Whether the text's value is real, holds roots[j] and no other of roots.
bool ShowsRoot(const std::string& ascii, const std::vector<Q>& roots, std::size_t j);

}  // namespace forms
}  // namespace exact
