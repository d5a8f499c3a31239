#pragma once

// How a root box compares with the exact roots: whether what it shows is
// off by more than its 15 digits can explain, and the warning sentence that
// opens its tooltip. No Qt.

#include <string>
#include <vector>

#include "exact_roots.h"
#include "root.h"

// Above this relative error a box's value is wrong in the digits it shows,
// not merely rounded: its 15 digits carry a rounding of 5E-15 and the
// closed forms lose a few digits more on ordinary equations.
inline constexpr double kOffThreshold = 1e-9;

struct BoxCheck {
  std::ptrdiff_t nearest = -1;  // index of the nearest exact root, -1: none
  double error = 0;             // relative (absolute for a zero root)
  bool off = false;             // error above kOffThreshold
  // The nearest exact root is multiple, and the block shows it as roots
  // that differ from each other.
  bool split_multiple = false;
  // More of the block's roots lie nearest to that exact root than its
  // multiplicity: the block shows roots the equation lacks.
  bool surplus = false;
  bool Marked() const { return off || split_multiple || surplus; }
};

// The checks of the `count` roots of one block against `exact`; unmarked
// checks when there are no isolated exact roots.
std::vector<BoxCheck> CheckBlock(const exact::Result& exact, const solvers::Root* roots, int count);

// The plain sentences that open a marked box's tooltip, one a line, each
// ending in "\n"; empty for an unmarked box.
std::string WarningText(const exact::Result& exact, const BoxCheck& check);

