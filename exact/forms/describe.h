#pragma once

#include <string>

#include "expr.h"

namespace exact {
namespace forms {

// "корень k многочлена x⁴ - 10x² + 1" and its ASCII and LaTeX twins, for
// root k (from 1, in the equation's order) of the factor f.
void Describe(const fmpz_poly_t f, std::size_t k, std::string& text, std::string& ascii,
              std::string& latex);

}  // namespace forms
}  // namespace exact
