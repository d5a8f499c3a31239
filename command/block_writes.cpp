#include "cases.h"

#include <cmath>

#include "format_root.h"
#include "residual.h"

namespace command {

Block& AddBlock(Solution& s, Method method, const char* heading, const solvers::Root* roots,
                int count) {
  Block& block = s.blocks[s.block_count++];
  block.method = method;
  block.heading = heading;
  block.count = count;
  block.with_texts = s.with_texts;
  for (int i = 0; i < count; ++i) {
    block.roots[i] = roots[i];
    if (s.with_texts) AppendRoot(block.texts[i], roots[i]);
  }
  return block;
}

bool ResidualsLeftOut(const Solution& s, const Coefficients& k, const solvers::Root* x,
                      int count) {
  if (s.with_residuals) return false;
  constexpr double kCoefficientBound = 0x1p100, kRootBound = 0x1p200;
  // A NaN compares false and keeps the residuals.
  const double coefficients[5] = {k.A, k.B, k.C, k.D, k.E};
  for (double c : coefficients) {
    if (!(std::fabs(c) < kCoefficientBound)) return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!(std::fabs(x[i].Re) < kRootBound && std::fabs(x[i].Im) < kRootBound)) return false;
  }
  return true;
}

void SetResiduals(Block& block, const char* title, const solvers::Root* residuals) {
  for (int i = 0; i < block.count; ++i) block.residuals[i] = residuals[i];
  block.report_title = title;
  if (block.with_texts) AppendResidualLines(block.report_lines, residuals, block.count);
  block.has_residuals = true;
}

const char* Block::RootLabel(int row) const {
  static const char* const kNames[kRootsPerBlock] = {"x1 = ", "x2 = ", "x3 = ", "x4 = "};
  return method == Method::kLinear ? " x = " : kNames[row];
}

}  // namespace command
