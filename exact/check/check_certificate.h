#pragma once

// An independent check of exact::Solve's answer: the texts are read again,
// the integer polynomial is factored with FLINT and its roots are located
// with Arb, and what the result claims is checked against that, through
// the public interface only.

#include <array>
#include <string>
#include <vector>

#include "exact_roots.h"

namespace exact_check {

// What the check found wrong with the result for these texts, one plain
// sentence each; empty when it holds. A certified result must have
//   - each root's box (its two enclosures) holding exactly one distinct
//     root, the boxes pairwise disjoint, so every root is accounted for;
//   - each multiplicity that of the root's factor in FLINT's squarefree
//     factorisation, summing to the degree;
//   - an imaginary part "0" only with a box symmetric about the real axis
//     (its one root is then its own conjugate);
//   - re17 and im17 the correct 17-digit rounding of every point of their
//     enclosures.
// Whatever the result, the status must fit the texts: kNone for a text
// that is no number or a non-zero constant, kAll for five zeros, the exact
// degree otherwise. Other results (out of budget) are not checked further.
std::vector<std::string> CheckCertificate(const std::array<std::string, 5>& texts,
                                          const std::string& separator,
                                          const exact::Result& result);

}  // namespace exact_check
