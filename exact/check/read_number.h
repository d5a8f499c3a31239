#pragma once

// Number texts read as exact rationals, independently of the solver's own
// reader.

#include <string>

#include "values.h"

namespace exact_check {

// A coefficient text as the program accepts it: blanks (spaces), an
// optional sign, digits, the separator and digits (not both runs empty),
// an optional exponent ("e" or "E", an optional sign, digits, possibly
// none) whose digits are read only while its magnitude is below 500,
// blanks. A separator that is not one UTF-8 code point reads as ".".
// False when the text is no number.
bool ReadCoefficient(const std::string& text, const std::string& separator, fmpq_t out);

// A decimal as the solver writes it ("-1.25e-300", "0", "7"), with any
// exponent up to a million in magnitude. False for anything else.
bool ReadWritten(const std::string& text, fmpq_t out);

}  // namespace exact_check
