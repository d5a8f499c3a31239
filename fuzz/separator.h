#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "number_text.h"

// Sets the decimal separator from one input byte: ".", "," or the two-byte
// Arabic decimal separator U+066B, which tests the multi-byte paths.
inline void SetSeparatorFromByte(std::uint8_t byte) {
  static const char* const kSeparators[] = {".", ",", "\xD9\xAB"};
  command::SetDecimalSeparator(kSeparators[byte % 3]);
}

// An input as five coefficient texts and a sixth field of control bytes,
// split at the first five line breaks; the last field keeps any further
// line breaks.
inline std::array<std::string, 6> SplitFields(const std::string& input) {
  std::array<std::string, 6> fields;
  std::size_t field = 0;
  for (char c : input) {
    if (c == '\n' && field < 5) {
      ++field;
    } else {
      fields[field] += c;
    }
  }
  return fields;
}
