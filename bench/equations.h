#pragma once

// The fixed equations the benchmark times, one or more per solver branch.
// Every program in the comparison solves exactly these.

#include <vector>

enum class Degree { Quadratic, Cubic, Biquadratic, Quartic };

// A*x^4 + B*x^3 + C*x^2 + D*x + E = 0; a quadratic keeps A = B = 0 and a
// cubic A = 0, as the solve command would see them.
struct Equation {
  const char* name;
  Degree degree;
  double A, B, C, D, E;
};

inline const std::vector<Equation>& Equations() {
  static const std::vector<Equation> equations = {
      {"quadratic_real", Degree::Quadratic, 0, 0, 1, -3, 2},       // 1, 2
      {"quadratic_complex", Degree::Quadratic, 0, 0, 1, 2, 5},     // -1 +- 2i
      {"cubic_three_real", Degree::Cubic, 0, 1, -7, 14, -8},       // 1, 2, 4
      {"cubic_one_real", Degree::Cubic, 0, 1, -2, 1, -2},          // 2, +-i
      {"cubic_repeated", Degree::Cubic, 0, 1, 0, -3, 2},           // -2, 1, 1
      {"biquadratic_real", Degree::Biquadratic, 1, 0, -5, 0, 4},   // +-1, +-2
      {"biquadratic_complex", Degree::Biquadratic, 1, 0, 1, 0, 1}, // y^2 complex
      {"quartic_real", Degree::Quartic, 1, 1, -7, -1, 6},          // -3, -1, 1, 2
      {"quartic_complex", Degree::Quartic, 1, 2, 3, 4, 5},         // two pairs
      // Descartes-Euler finds a resolvent root too close to zero and the
      // biquadratic solution stands in for it.
      {"quartic_fallback", Degree::Quartic, 1, 0, -5, 1e-10, 4},
  };
  return equations;
}
