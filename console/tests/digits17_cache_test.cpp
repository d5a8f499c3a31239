// The kept digits of the last two magnitudes against printf, on runs in
// which values repeat with either sign, interleaved as a row lays out its
// conjugate pairs, beside near neighbours that must not take them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "digits17_cache.h"

namespace {

std::string Printf17(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

TEST(Digits17Cache, RepeatsAndNeighboursAsPrintfWritesThem) {
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> uniform(-10, 10);
  cli::Digits17Cache cache;
  double pool[4] = {};
  for (int i = 0; i < 400000; ++i) {
    double value;
    switch (random() % 6) {
      case 0: value = uniform(random); break;
      case 1: value = -pool[random() % 4]; break;
      case 2: value = pool[random() % 4]; break;
      case 3: value = std::nextafter(pool[random() % 4], 1e300); break;
      case 4: value = random() % 2 ? 0.0 : -0.0; break;
      default: value = std::ldexp(uniform(random), static_cast<int>(random() % 2000) - 1000);
    }
    pool[i % 4] = value;
    char text[48];
    const std::string written(text, cache.Put(text, value));
    ASSERT_EQ(written, Printf17(value)) << i;
  }
}

}  // namespace
