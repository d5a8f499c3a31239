#pragma once

namespace solvers {

// One root of an equation as a complex number. A real root has Im == 0.
struct Root {
  double Re = 0.0;
  double Im = 0.0;
};

}  // namespace solvers
