/*
 * Classifies the lead byte to get a length and the allowed range of the second byte, then checks
 * any remaining bytes against the plain continuation range.
 */
#include "utf8.h"

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // Past the end this reads as 0, which no continuation range admits, so a sequence cut short
  // fails the checks below.
  const auto byte = [&](std::size_t k) {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0;
  };
  if (i >= text.size()) return 0;
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;  // overlong below U+0800
    if (lead == 0xED) high = 0x9F; // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;  // overlong below U+10000
    if (lead == 0xF4) high = 0x8F; // above U+10FFFF
  } else {
    return 0;
  }
  const unsigned char second = byte(i + 1);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if (next < 0x80 || next > 0xBF) return 0;
  }
  return length;
}
