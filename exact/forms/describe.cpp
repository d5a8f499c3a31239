#include "describe.h"

#include <vector>

namespace exact {
namespace forms {
namespace {

const char* const kSuperscripts[] = {"", "", "²", "³", "⁴"};

// The coefficients' digits are written once for the three styles.
struct Coefficient {
  slong power;
  bool negative;
  std::string digits[3];  // by style; empty for a unit coefficient of a power of x
};

std::string PolyText(const std::vector<Coefficient>& terms, Style style) {
  std::string out;
  for (const Coefficient& t : terms) {
    if (out.empty()) {
      if (t.negative) out += "-";
    } else {
      out += t.negative ? " - " : " + ";
    }
    const std::string& digits = t.digits[static_cast<int>(style)];
    if (!digits.empty()) {
      out += digits;
      if (t.power > 0 && style == Style::kAscii) out += "*";
    }
    if (t.power == 0) continue;
    out += "x";
    if (t.power == 1) continue;
    switch (style) {
      case Style::kText: out += kSuperscripts[t.power]; break;
      case Style::kAscii: out += "^" + std::to_string(t.power); break;
      case Style::kLatex: out += "^{" + std::to_string(t.power) + "}"; break;
    }
  }
  return out;
}

}  // namespace

FactorTexts PolyTexts(const fmpz_poly_t f) {
  std::vector<Coefficient> terms;
  Z c;
  for (slong k = fmpz_poly_degree(f); k >= 0; --k) {
    if (fmpz_is_zero(f->coeffs + k)) continue;
    fmpz_abs(c.v, f->coeffs + k);
    const bool unit = fmpz_is_one(c.v) && k > 0;
    Coefficient term{k, fmpz_sgn(f->coeffs + k) < 0, {}};
    if (!unit) {
      const std::string digits = ZText(c.v);
      for (Style s : {Style::kText, Style::kAscii, Style::kLatex}) {
        term.digits[static_cast<int>(s)] = NumberText(digits, s);
      }
    }
    terms.push_back(term);
  }
  return FactorTexts{PolyText(terms, Style::kText), PolyText(terms, Style::kAscii),
                     PolyText(terms, Style::kLatex)};
}

void Describe(const FactorTexts& f, std::size_t k, std::string& text, std::string& ascii,
              std::string& latex) {
  const std::string n = std::to_string(k);
  text.assign("корень ").append(n).append(" многочлена ").append(f.text);
  ascii.assign("RootOf(").append(f.ascii).append(", ").append(n).append(")");
  latex.assign("\\text{корень } ").append(n).append(" \\text{ многочлена } ").append(f.latex);
}

}  // namespace forms
}  // namespace exact
