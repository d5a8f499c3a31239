#pragma once

#include <optional>
#include <string>

#include "text_window.h"

// A UTF-8 text as a JSON string literal, quotes included. Quotes, backslashes
// and every control character are escaped; a byte that is not part of a
// well-formed UTF-8 sequence becomes U+FFFD, so the result is always valid
// JSON whatever bytes the coefficients brought in.
std::string JsonString(const std::string& text);

// One run as a JSON object on one line: the texts of Edit6 to Edit13 and
// Label7 to Label17, the missing-coefficient message and the box it
// focuses, the error box text, and the exact roots of each result block as
// [Re, Im] pairs of "%.17g" strings. Absent message, focus and error are null.
std::string WindowJson(const TextWindow& window, const std::optional<std::string>& error);
