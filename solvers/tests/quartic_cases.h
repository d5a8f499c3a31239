#pragma once

#include <string>

#include "bits.h"

// One quartic and its four expected roots, for the table tests of the
// three quartic solvers.
struct QuarticCase {
  const char* name;
  double A, B, C, D, E;
  Expect x[4];
  bool exact;
};

// Names the case in test output instead of dumping its bytes.
inline void PrintTo(const QuarticCase& k, std::ostream* os) { *os << k.name; }

inline std::string CaseName(const ::testing::TestParamInfo<QuarticCase>& info) {
  return info.param.name;
}

inline void ExpectRoots(const QuarticCase& k, const solvers::Root (&x)[4]) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("x" + std::to_string(i + 1));
    if (k.exact) {
      EXPECT_TRUE(SameBits(k.x[i].re, x[i].Re));
      EXPECT_TRUE(SameBits(k.x[i].im, x[i].Im));
    } else {
      EXPECT_TRUE(Near(k.x[i].re, x[i].Re, 8));
      EXPECT_TRUE(Near(k.x[i].im, x[i].Im, 8));
    }
  }
}
