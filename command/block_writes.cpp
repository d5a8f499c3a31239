/*
 * Fills one result block in two steps and decides whether the second is needed. AddBlock takes the
 * next slot of the Solution and writes the roots and their texts. The case then asks
 * ResidualsLeftOut and, on false, computes the residuals and hands them to SetResiduals with the
 * block AddBlock returned. Texts and report lines are made only when with_texts is set.
 */
#include "cases.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

namespace {

// The bits of |value|: for doubles their order is that of the magnitudes,
// with infinities and NaNs above every finite value.
std::uint64_t MagnitudeBits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Clearing the sign makes -2.0 and 2.0 equal; comparing the integers raises no floating-point
  // flag, as < on a NaN would.
  return bits & ~(std::uint64_t{1} << 63);
}

}  // namespace

bool ResidualsLeftOut(const Solution& s, const Coefficients& k, const solvers::Root* x,
                      int count) {
  if (s.with_residuals) return false;
  // 2^100 and 2^200: biased exponents 1123 and 1223, zero significands.
  constexpr std::uint64_t kCoefficientBound = std::uint64_t{1023 + 100} << 52;
  constexpr std::uint64_t kRootBound = std::uint64_t{1023 + 200} << 52;
  const std::uint64_t coefficients =
      std::max({MagnitudeBits(k.A), MagnitudeBits(k.B), MagnitudeBits(k.C), MagnitudeBits(k.D),
                MagnitudeBits(k.E)});
  // An infinity or NaN has biased exponent 2047, above 1123, so its residuals are computed.
  if (coefficients >= kCoefficientBound) return false;
  std::uint64_t roots = 0;
  for (int i = 0; i < count; ++i) {
    roots = std::max({roots, MagnitudeBits(x[i].Re), MagnitudeBits(x[i].Im)});
  }
  return roots < kRootBound;
}

void SetResiduals(Block& block, const char* title, const solvers::Root* residuals) {
  for (int i = 0; i < block.count; ++i) block.residuals[i] = residuals[i];
  block.report_title = title;
  if (block.with_texts) AppendResidualLines(block.report_lines, residuals, block.count);
  block.has_residuals = true;
}

const char* Block::RootLabel(int row) const {
  static const char* const kNames[kRootsPerBlock] = {"x1 = ", "x2 = ", "x3 = ", "x4 = "};
  // A linear block ignores row; for the others row must be 0 to 3.
  return method == Method::kLinear ? " x = " : kNames[row];
}

}  // namespace command
