#pragma once

// The one check of UTF-8 in the program.

#include <cstddef>
#include <string_view>

// Length (1 to 4) of the well-formed UTF-8 sequence that starts at byte i
// of text, or 0 when none does there: a stray continuation byte, a lead
// byte without its continuations, an overlong form, a surrogate or a code
// point above U+10FFFF. The ranges of the second byte rule out the last
// three, so no code point is assembled.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
