#pragma once

// The value of a form's ASCII text in ball arithmetic, read from the text
// itself (not from the terms that wrote it), so that what is shown is what
// is checked: numbers (exact), i, pi, + - * /, parentheses and sqrt, cbrt,
// cos, acos on principal branches.

#include <string>

#include <acb.h>

namespace exact {
namespace forms {

// False for a text outside that grammar.
bool Evaluate(const std::string& ascii, slong prec, acb_t out);

// The value of a text that is an integer alone ("-12", at most 18 digits),
// exactly: the one value Evaluate gives it at any precision of 64 bits or
// more, without a ball. False for any other text.
bool EvaluateInteger(const std::string& ascii, slong& out);

}  // namespace forms
}  // namespace exact
