#pragma once

#include <string>

#include "expr.h"
#include "word_poly.h"

namespace exact {
namespace forms {

// A factor's texts in the three styles, written once for all its roots.
struct FactorTexts {
  std::string text, ascii, latex;
};
// f of degree 1 to 4.
FactorTexts PolyTexts(const fmpz_poly_t f);
// The same texts of a quartic in words.
FactorTexts PolyTexts(const WordPoly& f);

// "корень k многочлена x⁴ - 10x² + 1" and its ASCII and LaTeX twins, for
// root k (from 1, in the equation's order) of the factor.
void Describe(const FactorTexts& f, std::size_t k, std::string& text, std::string& ascii,
              std::string& latex);

// Describe's texts of root 1 of f, written straight from f.
void DescribeFirst(const fmpz_poly_t f, std::string& text, std::string& ascii, std::string& latex);
void DescribeFirst(const WordPoly& f, std::string& text, std::string& ascii, std::string& latex);

// AppendNumber's text of `size` digits without a sign, written at p; at
// most size + 8 bytes. Returns the end.
char* PutNumber(char* p, const char* digits, std::size_t size, Style style);

// The texts of root k (1 to 9) made from Describe's texts of another
// root of the same factor with a one-digit number, in place.
void Renumber(std::size_t k, std::string& text, std::string& ascii, std::string& latex);

}  // namespace forms
}  // namespace exact
