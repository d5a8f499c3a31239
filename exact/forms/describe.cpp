#include "describe.h"

namespace exact {
namespace forms {
namespace {

const char* const kSuperscripts[] = {"", "", "²", "³", "⁴"};

std::string PolyText(const fmpz_poly_t f, Style style) {
  std::string out;
  Z c;
  for (slong k = fmpz_poly_degree(f); k >= 0; --k) {
    fmpz_set(c.v, f->coeffs + k);
    if (fmpz_is_zero(c.v)) continue;
    const bool negative = fmpz_sgn(c.v) < 0;
    fmpz_abs(c.v, c.v);
    if (out.empty()) {
      if (negative) out += "-";
    } else {
      out += negative ? " - " : " + ";
    }
    const bool unit = fmpz_is_one(c.v) && k > 0;
    if (!unit) {
      out += ZText(c.v);
      if (k > 0 && style == Style::kAscii) out += "*";
    }
    if (k == 0) continue;
    out += "x";
    if (k == 1) continue;
    switch (style) {
      case Style::kText: out += kSuperscripts[k]; break;
      case Style::kAscii: out += "^" + std::to_string(k); break;
      case Style::kLatex: out += "^{" + std::to_string(k) + "}"; break;
    }
  }
  return out;
}

}  // namespace

void Describe(const fmpz_poly_t f, std::size_t k, std::string& text, std::string& ascii,
              std::string& latex) {
  const std::string n = std::to_string(k);
  text = "корень " + n + " многочлена " + PolyText(f, Style::kText);
  ascii = "RootOf(" + PolyText(f, Style::kAscii) + ", " + n + ")";
  latex = "\\text{корень } " + n + " \\text{ многочлена } " + PolyText(f, Style::kLatex);
}

}  // namespace forms
}  // namespace exact
