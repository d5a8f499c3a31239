#pragma once

#include <cstdint>

#include "number_text.h"

// Sets the decimal separator from one input byte: ".", "," or the two-byte
// Arabic decimal separator U+066B, which tests the multi-byte paths.
inline void SetSeparatorFromByte(std::uint8_t byte) {
  static const char* const kSeparators[] = {".", ",", "\xD9\xAB"};
  command::SetDecimalSeparator(kSeparators[byte % 3]);
}
