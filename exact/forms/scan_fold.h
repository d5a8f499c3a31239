#pragma once

// The primes' tally (patterns.cpp) over a batch's outcomes at once: the
// same stop, at the same prime, as telling the primes one by one.

#include "prime_outcomes.h"

namespace exact {
namespace forms {

constexpr int kNoRoot = 1;         // some prime showed no root
constexpr int kLinearByCubic = 2;  // some prime showed one simple root and a cubic
constexpr int kBoth = kNoRoot | kLinearByCubic;

// What the primes showed so far. A quartic with four rational roots has
// two roots or more modulo every prime, an S4 quartic modulo 7/24 of them:
// six such primes before anything else stop the scan (an S4 quartic with
// odds of 1 in 1,600, left to the slower proofs).
constexpr int kCrowdedStop = 6;

struct Tally {
  int seen = 0;
  int crowded = 0;
  bool Done() const { return seen == kBoth || (seen == 0 && crowded >= kCrowdedStop); }
};

struct Folded {
  bool done = false;  // the scan stops within the batch
  int told = 0;       // the batch's primes reached, the stopping one included
};

// The batch's n primes (n < 32) told in turn to a tally that is not done.
namespace fold {

// The index of the lowest bit of m, n when m has none below n.
inline int Lowest(unsigned m, int n) { return __builtin_ctz(m | (1u << n)); }

// The bits set in m, without a loop on them (the build targets plain
// x86-64, which has no popcnt).
inline int Count(unsigned m) {
  m = m - ((m >> 1) & 0x55555555u);
  m = (m & 0x33333333u) + ((m >> 2) & 0x33333333u);
  m = (m + (m >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((m * 0x01010101u) >> 24);
}

}  // namespace fold

[[gnu::always_inline]] inline Folded Fold(const Outcomes& o, int n, Tally& tally) {
  const unsigned below = (1u << n) - 1;
  const unsigned none = o.none & below, one = o.one & below, crowded = o.crowded & below;
  // Nothing seen before the crowded primes reach the stop: the scan ends
  // at the one that does. Rare (four rational roots, or bad luck), so the
  // branch is predicted.
  if (tally.seen == 0 && tally.crowded + n >= kCrowdedStop && tally.crowded + fold::Count(crowded) >= kCrowdedStop) {
    unsigned m = crowded;
    for (int k = tally.crowded + 1; k < kCrowdedStop; ++k) m &= m - 1;
    const int at = fold::Lowest(m, n);
    if (at < fold::Lowest(none | one, n)) {
      tally.crowded = kCrowdedStop;
      return {true, at + 1};
    }
  }
  // Both kinds seen: at the later of each kind's first prime, a kind seen
  // before the batch counting as seen at its first.
  const int first_none = (tally.seen & kNoRoot) != 0 ? 0 : fold::Lowest(none, n);
  const int first_one = (tally.seen & kLinearByCubic) != 0 ? 0 : fold::Lowest(one, n);
  const int both = first_none > first_one ? first_none : first_one;
  if (both < n) {
    tally.seen = kBoth;
    return {true, both + 1};
  }
  tally.seen |= (none != 0 ? kNoRoot : 0) | (one != 0 ? kLinearByCubic : 0);
  tally.crowded += fold::Count(crowded);
  return {false, n};
}


}  // namespace forms
}  // namespace exact
