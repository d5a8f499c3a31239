#include "captions.h"

namespace command {

// The letters of the equation and of "A = " to "E = " are Latin; every word
// is Cyrillic.
const char* const kWindowCaption = "Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0";

std::string InitialLabelCaption(int label) {
  switch (label) {
    case 1: return "Решение уравнения A*x^4+B*x^3+C*x^2+D*x+E = 0 ";
    case 2: return "A = ";
    case 3: return "B = ";
    case 4: return "C = ";
    case 5: return "D = ";
    case 6: return "E = ";
    case 7: return "Способом разложения на два квадратных уравнения";
    case 8: case 13: return "x1 = ";
    case 9: case 14: return "x2 = ";
    case 10: case 15: return "x3 = ";
    case 11: case 16: return "x4 = ";
    case 12: return "Способом Декарта-Эйлера";
    case 17: return "Погрешности";
    default: return std::string();
  }
}

}  // namespace command
