#pragma once

// A form's three texts as a reader gets them.

#include <string>

#include "forms/forms.h"

inline std::string Text(const exact::Form& f) { return exact::FormText(f, exact::forms::Style::kText); }
inline std::string Ascii(const exact::Form& f) { return exact::FormText(f, exact::forms::Style::kAscii); }
inline std::string Latex(const exact::Form& f) { return exact::FormText(f, exact::forms::Style::kLatex); }
