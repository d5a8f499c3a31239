#pragma once

// "%.17g" of a run of numbers in which magnitudes repeat: the two parts of
// a conjugate pair (re, im, re, -im) and the real parts the two methods
// agree on. The digits of the last two magnitudes are kept; a number with
// one of them takes its sign and a copy of them.

#include <cstdint>
#include <cstring>

#include "json_digits.h"

namespace cli {

class Digits17Cache {
 public:
  // As json_digits::Exact17: the text at out (room for 40 bytes), its end
  // returned.
  char* Put(char* out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
    Entry* entry = &entries_[0];
    if (entries_[1].filled && entries_[1].magnitude == magnitude) {
      entry = &entries_[1];
    } else if (!(entries_[0].filled && entries_[0].magnitude == magnitude)) {
      // The older of the two makes room.
      entry = &entries_[older_];
      older_ ^= 1;
      double positive;
      std::memcpy(&positive, &magnitude, sizeof positive);
      entry->size = static_cast<int>(json_digits::Exact17(entry->text, positive) - entry->text);
      entry->magnitude = magnitude;
      entry->filled = true;
    }
    if (bits >> 63) *out++ = '-';
    std::memcpy(out, entry->text, sizeof entry->text);
    return out + entry->size;
  }

 private:
  struct Entry {
    bool filled = false;
    std::uint64_t magnitude = 0;
    int size = 0;
    char text[40];
  };
  Entry entries_[2];
  int older_ = 0;
};

}  // namespace cli
