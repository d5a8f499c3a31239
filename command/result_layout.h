#pragma once

// Where the solve command puts its results in the window. The window has
// room for two result blocks; each is a heading over four root boxes, every
// box with a label of its own to its left. A case fills the first block, a
// general quartic both (one method each).

#include <string>

namespace command {

// The kind of equation the command found after dropping the leading zero
// coefficients. A quartic without a linear term in its depressed form is
// the biquadratic case.
enum class EquationCase { kConstant, kLinear, kQuadratic, kCubic, kBiquadratic, kQuartic };

// The method whose roots fill a block.
enum class Method { kLinear, kQuadratic, kCubic, kBiquadratic, kFactoring, kDescartesEuler };

struct ResultBlock {
  int heading;     // label over the block
  int first_edit;  // the four root boxes are first_edit .. first_edit + 3
  int first_label; // and their labels first_label .. first_label + 3
};

inline constexpr int kBlockCount = 2;
inline constexpr int kRootsPerBlock = 4;
inline constexpr ResultBlock kBlocks[kBlockCount] = {
    {7, 6, 8},     // Label7 over Edit6..Edit9, labelled by Label8..Label11
    {12, 10, 13},  // Label12 over Edit10..Edit13, labelled by Label13..Label16
};

}  // namespace command
