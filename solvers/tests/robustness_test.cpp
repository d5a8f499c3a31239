#include <cfenv>
#include <cmath>
#include <random>

#include "bits.h"
#include "solvers.h"

using namespace solvers;

namespace {

// Extreme and ordinary magnitudes, both signs; the leading coefficient is
// never zero (the callers' precondition).
double Pick(std::mt19937_64& gen, bool nonzero) {
  static const double kValues[] = {0.0, 1.0, 1e308, 1.7976931348623157e308, 4.9406564584124654e-324,
                                   2.2250738585072014e-308, 1e-300, 1e300, 1e155, 1e-155,
                                   3.0, 0.1};
  std::uniform_int_distribution<int> which(0, 15);
  double v;
  do {
    const int k = which(gen);
    if (k < 12) {
      v = kValues[k];
    } else {
      // A random finite double: random bits, NaN and infinity rejected.
      do {
        std::uint64_t bits = gen();
        std::memcpy(&v, &bits, sizeof v);
      } while (!std::isfinite(v));
    }
  } while (nonzero && v == 0);
  return (gen() & 1) ? -v : v;
}

bool Finite(const Root& r) { return std::isfinite(r.Re) && std::isfinite(r.Im); }

// Every finite input gives finite roots and clean fault flags, or one of
// the three floating-point errors: never a NaN or an infinity in a stored
// value, never another exception.
TEST_F(SolverTest, ExtremeCoefficientsGiveRootsOrAFloatError) {
  std::mt19937_64 gen(20261222);
  int solved = 0, faulted = 0;
  for (int i = 0; i < 20000; ++i) {
    const double A = Pick(gen, true), B = Pick(gen, false), C = Pick(gen, false),
                 D = Pick(gen, false), E = Pick(gen, false);
    for (int solver = 0; solver < 5; ++solver) {
      ResetFloatState();
      Root x[4];
      double disc = 0;
      bool failed = false;
      try {
        switch (solver) {
          case 0: SolveQuadratic(A, B, C, x[0], x[1]); break;
          case 1: SolveCubic(A, B, C, D, disc, x[0], x[1], x[2]); break;
          case 2: SolveBiquadratic(A, B, C, D, E, x[0], x[1], x[2], x[3]); break;
          case 3: SolveByFactoring(A, B, C, D, E, x[0], x[1], x[2], x[3], failed); break;
          case 4: SolveDescartesEuler(A, B, C, D, E, x[0], x[1], x[2], x[3], failed); break;
        }
      } catch (const FloatError&) {
        ++faulted;
        continue;
      }
      ++solved;
      // A fault that reached no stored value would go unreported: a solve
      // that returns must leave no fault flag behind.
      ASSERT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0)
          << "solver " << solver << " " << std::hexfloat << A << " " << B << " " << C << " "
          << D << " " << E;
      ASSERT_TRUE(std::isfinite(disc));
      for (const Root& r : x) {
        ASSERT_TRUE(Finite(r)) << "solver " << solver << " " << std::hexfloat << A << " " << B
                               << " " << C << " " << D << " " << E;
      }
    }
  }
  // Both outcomes occur: the table is not degenerate.
  EXPECT_GT(solved, 1000);
  EXPECT_GT(faulted, 1000);
}

}  // namespace
