#include "expr.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace exact {
namespace forms {
namespace {

std::string IntText(const fmpz_t z) { return ZText(z); }

const char* const kSuperDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

std::string AtomText(const Atom& a, Style style, const std::string& sep);

// An atom's text, rendered once per style. No separator enters it: only
// a rational written alone (RenderRational) shows one.
const std::string& CachedAtomText(const Atom& a, Style style) {
  std::string& text = a.text[static_cast<int>(style)];
  if (text.empty()) text = AtomText(a, style, ".");
  return text;
}

// Whether a radicand is a single non-negative integer (written bare: √5).
bool BareInteger(const Lin& l) {
  return l.terms.size() == 1 && l.terms[0].atoms.empty() && !l.terms[0].imag &&
         fmpz_is_one(fmpq_denref(l.terms[0].coef.v)) && l.terms[0].coef.Sign() > 0;
}

std::string Radical(const char* text_sign, const char* ascii_name, const char* latex_name,
                    const Lin& arg, Style style, const std::string& sep) {
  const std::string inner = Render(arg, style, sep);
  switch (style) {
    case Style::kText:
      return BareInteger(arg) ? text_sign + inner : std::string(text_sign) + "(" + inner + ")";
    case Style::kAscii: return std::string(ascii_name) + "(" + inner + ")";
    case Style::kLatex: return std::string(latex_name) + "{" + inner + "}";
  }
  return std::string();
}

// angle·π as "2π/9", "2*pi/9", "\frac{2\pi}{9}".
std::string AngleText(const Q& angle, Style style) {
  const std::string n = fmpz_is_one(fmpq_numref(angle.v)) ? std::string() : IntText(fmpq_numref(angle.v));
  const std::string d = IntText(fmpq_denref(angle.v));
  const bool whole = fmpz_is_one(fmpq_denref(angle.v));
  switch (style) {
    case Style::kText: return n + "π" + (whole ? "" : "/" + d);
    case Style::kAscii: return (n.empty() ? "" : n + "*") + "pi" + (whole ? "" : "/" + d);
    case Style::kLatex: return whole ? n + "\\pi" : "\\frac{" + n + "\\pi}{" + d + "}";
  }
  return std::string();
}

std::string AtomText(const Atom& a, Style style, const std::string& sep) {
  switch (a.kind) {
    case Atom::kSqrt: return Radical("√", "sqrt", "\\sqrt", a.arg, style, sep);
    case Atom::kCbrt: return Radical("∛", "cbrt", "\\sqrt[3]", a.arg, style, sep);
    case Atom::kRoot4:
      if (style == Style::kAscii) return "sqrt(sqrt(" + Render(a.arg, style, sep) + "))";
      return Radical("∜", "", "\\sqrt[4]", a.arg, style, sep);
    case Atom::kCosPi:
      if (style == Style::kLatex) return "\\cos " + AngleText(a.angle, style);
      return "cos(" + AngleText(a.angle, style) + ")";
    case Atom::kCos: {
      const std::string arg = Render(a.arg, style, sep);
      const std::string shift = a.k == 0 ? "" : a.k == 1 ? "2" : "4";
      switch (style) {
        case Style::kText:
          return "cos(arccos(" + arg + ")/3" + (a.k ? " - " + shift + "π/3" : "") + ")";
        case Style::kAscii:
          return "cos(acos(" + arg + ")/3" + (a.k ? " - " + shift + "*pi/3" : "") + ")";
        case Style::kLatex:
          return "\\cos\\left(\\tfrac{1}{3}\\arccos\\left(" + arg + "\\right)" +
                 (a.k ? " - \\tfrac{" + shift + "\\pi}{3}" : "") + "\\right)";
      }
    }
  }
  return std::string();
}

// One term with a non-negative integer coefficient c (its sign is written
// by the caller), appended to text.
void AppendTerm(std::string& text, const fmpz_t c, const Term& t, Style style) {
  const bool unit = fmpz_is_one(c) && (t.imag || !t.atoms.empty());
  std::size_t factors = 0;
  // A number written with a power of ten is set off from what follows.
  bool product = false;
  if (!unit) {
    const std::size_t from = text.size();
    if (fmpz_fits_si(c)) {
      char digits[24];
      AppendNumber(text, digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, fmpz_get_si(c)).ptr - digits), style);
    } else {
      const std::string digits = ZText(c);
      AppendNumber(text, digits.data(), digits.size(), style);
    }
    product = style == Style::kText && text.find("·", from) != std::string::npos;
    ++factors;
  }
  const auto separate = [&](std::size_t k) {
    if (k == 0) return;
    if (style == Style::kAscii) {
      text += '*';
    } else if (k >= 2 || (k == 1 && !t.imag && unit) || (k == 1 && product)) {
      // Between two radicals (√3·∛2), not after a number or i.
      text += style == Style::kText ? "·" : " \\cdot ";
    } else if (style == Style::kLatex && k == 1 && !unit && !t.imag) {
      text += ' ';
    }
  };
  if (t.imag) {
    separate(factors++);
    text += 'i';
  }
  for (const AtomPtr& a : t.atoms) {
    separate(factors++);
    text += CachedAtomText(*a, style);
  }
}

// The ASCII text of an atom tells like atoms apart.
const std::string& KeyOf(const Atom& a) { return CachedAtomText(a, Style::kAscii); }

enum class Same { kYes, kNo, kUnknown };

Same SameAtom(const Atom& a, const Atom& b);

// Whether two radicands render alike, from their structure where it
// decides: terms of the same i and radicals (alike, one by one) render
// the same text exactly when every coefficient is the same, since the
// rendering writes each term's numerator over one common denominator, and
// that text gives the numerators and the denominator back. Anything else
// is left to the texts.
Same SameLin(const Lin& a, const Lin& b) {
  if (a.terms.size() != b.terms.size()) return Same::kUnknown;
  bool equal = true;
  for (std::size_t k = 0; k < a.terms.size(); ++k) {
    const Term &s = a.terms[k], &t = b.terms[k];
    if (s.imag != t.imag || s.atoms.size() != t.atoms.size()) return Same::kUnknown;
    for (std::size_t j = 0; j < s.atoms.size(); ++j) {
      if (SameAtom(*s.atoms[j], *t.atoms[j]) != Same::kYes) return Same::kUnknown;
    }
    equal = equal && fmpq_equal(s.coef.v, t.coef.v);
  }
  return equal ? Same::kYes : Same::kNo;
}

// A square or cube root's text is its name around its radicand's, so two
// of one kind render alike exactly when their radicands do. Cardano's two
// cube roots, ∛(A + B√m) and ∛(A' - B√m), are told apart this way without
// writing either. Other kinds (and two kinds, as ∜x and √(√x) share an
// ASCII text) are left to the texts.
Same SameAtom(const Atom& a, const Atom& b) {
  if (&a == &b) return Same::kYes;
  if (a.kind != b.kind || (a.kind != Atom::kSqrt && a.kind != Atom::kCbrt)) return Same::kUnknown;
  return SameLin(a.arg, b.arg);
}

// Like terms: the same i and the same radicals in the same order. Atoms
// shared between terms (most are) are the same without a text.
bool Like(const Term& a, const Term& b) {
  if (a.imag != b.imag || a.atoms.size() != b.atoms.size()) return false;
  for (std::size_t k = 0; k < a.atoms.size(); ++k) {
    if (a.atoms[k] == b.atoms[k]) continue;
    const Same same = SameAtom(*a.atoms[k], *b.atoms[k]);
    if (same == Same::kNo) return false;
    if (same == Same::kUnknown && KeyOf(*a.atoms[k]) != KeyOf(*b.atoms[k])) return false;
  }
  return true;
}

Lin Normal(Lin l) {
  // Like terms merged into the first of them, in place.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < l.terms.size(); ++k) {
    Term& t = l.terms[k];
    std::size_t j = 0;
    while (j < kept && !Like(l.terms[j], t)) ++j;
    if (j < kept) {
      fmpq_add(l.terms[j].coef.v, l.terms[j].coef.v, t.coef.v);
    } else {
      if (kept != k) l.terms[kept] = std::move(t);
      ++kept;
    }
  }
  l.terms.resize(kept);
  // Zero terms dropped, the rational one (at most one is left) first.
  Lin result;
  result.terms.reserve(kept);
  for (Term& t : l.terms) {
    if (t.coef.IsZero()) continue;
    if (t.atoms.empty() && !t.imag) {
      result.terms.insert(result.terms.begin(), std::move(t));
    } else {
      result.terms.push_back(std::move(t));
    }
  }
  return result;
}

}  // namespace

std::string NumberText(const fmpz_t z, Style style) { return NumberText(ZText(z), style); }

std::string NumberText(const std::string& digits, Style style) {
  std::string out;
  AppendNumber(out, digits.data(), digits.size(), style);
  return out;
}

void AppendNumber(std::string& out, const char* digits, std::size_t size, Style style) {
  std::size_t zeros = 0;
  while (zeros < size && digits[size - 1 - zeros] == '0') ++zeros;
  if (size <= kPowerOfTenFrom || zeros == size || zeros < kPowerOfTenFrom) {
    out.append(digits, size);
    return;
  }
  // m·10^k for the long runs of zeros that decimal coefficients bring.
  const std::size_t m = size - zeros;  // the digits of m, its sign among them
  const bool negative = digits[0] == '-';
  const bool one = m == 1 + (negative ? 1 : 0) && digits[m - 1] == '1';
  char k[24];
  const std::size_t k_size = static_cast<std::size_t>(std::to_chars(k, k + sizeof k, zeros).ptr - k);
  if (one) {
    if (negative) out += '-';
  } else {
    out.append(digits, m);
  }
  switch (style) {
    case Style::kText:
      out += one ? "10" : "·10";
      for (std::size_t i = 0; i < k_size; ++i) out += kSuperDigits[k[i] - '0'];
      break;
    case Style::kAscii:
      if (one) out.append(digits + (negative ? 1 : 0), 1);  // m itself: "1e6"
      out += 'e';
      out.append(k, k_size);
      break;
    case Style::kLatex:
      out += one ? "10^{" : " \\cdot 10^{";
      out.append(k, k_size);
      out += '}';
      break;
  }
}

Lin Sum(const Lin& a, const Lin& b) {
  Lin l;
  l.terms.reserve(a.terms.size() + b.terms.size());
  l.terms = a.terms;
  l.terms.insert(l.terms.end(), b.terms.begin(), b.terms.end());
  return Normal(std::move(l));
}

Lin Scale(const Lin& a, const Q& c) {
  Lin l = a;
  for (Term& t : l.terms) fmpq_mul(t.coef.v, t.coef.v, c.v);
  return Normal(std::move(l));
}

Lin Times(const Lin& a, const Term& m) {
  Lin l;
  for (const Term& t : a.terms) {
    Term p;
    p.coef = t.coef * m.coef;
    p.imag = t.imag != m.imag;
    if (t.imag && m.imag) p.coef = -p.coef;
    // The multiplier's radicals first: i√3·∛2.
    p.atoms = m.atoms;
    p.atoms.insert(p.atoms.end(), t.atoms.begin(), t.atoms.end());
    l.terms.push_back(std::move(p));
  }
  return Normal(std::move(l));
}

Lin Rational(const Q& q) {
  Lin l;
  if (!q.IsZero()) l.terms.push_back(Term{q, false, {}});
  return l;
}

Lin Single(const Term& t) { return Normal(Lin{{t}}); }

std::string Render(const Lin& l, Style style, const std::string& /*separator: no Lin shows one*/) {
  if (l.terms.empty()) return "0";
  Z den(1);
  for (const Term& t : l.terms) fmpz_lcm(den.v, den.v, fmpq_denref(t.coef.v));
  std::string num;
  num.reserve(64);
  Z c;
  for (std::size_t k = 0; k < l.terms.size(); ++k) {
    const Term& t = l.terms[k];
    fmpz_divexact(c.v, den.v, fmpq_denref(t.coef.v));
    fmpz_mul(c.v, c.v, fmpq_numref(t.coef.v));
    const bool negative = fmpz_sgn(c.v) < 0;
    fmpz_abs(c.v, c.v);
    if (k == 0) {
      if (negative) num += "-";
    } else {
      num += negative ? " - " : " + ";
    }
    AppendTerm(num, c.v, t, style);
  }
  if (fmpz_is_one(den.v)) return num;
  const std::string d = NumberText(den.v, style);
  if (style == Style::kLatex) {
    if (l.terms.size() == 1 && num[0] == '-') return "-\\frac{" + num.substr(1) + "}{" + d + "}";
    return "\\frac{" + num + "}{" + d + "}";
  }
  const std::string under = d.find("·") == std::string::npos ? d : "(" + d + ")";
  if (l.terms.size() == 1) return num + "/" + under;
  return "(" + num + ")/" + under;
}

std::string RenderRational(const fmpq_t q, Style style, const std::string& sep) {
  if (fmpq_is_zero(q)) return "0";
  const fmpz* num = fmpq_numref(q);
  if (fmpz_is_one(fmpq_denref(q)) && fmpz_fits_si(num)) {
    // An integer of at most 15 digits is written as it is in every style
    // (positional, as below, with nothing after the point).
    const slong v = fmpz_get_si(num);
    if (v > -1000000000000000 && v < 1000000000000000) {
      char text[24];
      return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
    }
  }
  // A denominator 2^a 5^b: q = n / 10^k with k = max(a, b).
  Z rest, n;
  Z two(2), five(5);
  fmpz_set(rest.v, fmpq_denref(q));
  const slong twos = fmpz_remove(rest.v, rest.v, two.v);
  const slong fives = fmpz_remove(rest.v, rest.v, five.v);
  if (fmpz_is_one(rest.v)) {
    const slong k = std::max(twos, fives);
    Z p;
    fmpz_ui_pow_ui(p.v, 10, static_cast<ulong>(k));
    fmpz_divexact(p.v, p.v, fmpq_denref(q));
    fmpz_mul(n.v, fmpq_numref(q), p.v);
    const bool negative = fmpz_sgn(n.v) < 0;
    fmpz_abs(n.v, n.v);
    std::string digits = ZText(n.v);
    // The value is 0.d1d2... * 10^e with e = len - k, trailing zeros
    // dropped from the digits.
    const slong e = static_cast<slong>(digits.size()) - k;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() <= 40) {
      const std::string point = style == Style::kAscii ? "." : style == Style::kLatex ? "{" + sep + "}" : sep;
      std::string text = negative ? "-" : "";
      const slong count = static_cast<slong>(digits.size());
      if (e > -4 && e <= 15) {
        // Positional, as the window writes numbers in [0.0001, 1e15).
        if (e <= 0) {
          text += "0" + point + std::string(static_cast<std::size_t>(-e), '0') + digits;
        } else if (count <= e) {
          text += digits + std::string(static_cast<std::size_t>(e - count), '0');
        } else {
          text += digits.substr(0, static_cast<std::size_t>(e)) + point +
                  digits.substr(static_cast<std::size_t>(e));
        }
      } else {
        text += digits.substr(0, 1);
        if (count > 1) text += point + digits.substr(1);
        const std::string x = std::to_string(e - 1);
        if (style == Style::kLatex) {
          text += " \\cdot 10^{" + x + "}";
        } else {
          text += (style == Style::kAscii ? "e" : "E") + x;
        }
      }
      return text;
    }
  }
  Q copy;
  fmpq_set(copy.v, q);
  Lin l = Rational(copy);
  return Render(l, style, sep);
}

std::size_t Length(const std::string& text) {
  // Bytes less the continuation bytes (10xxxxxx), eight bytes at a time:
  // a continuation byte has its top bit set and the next one clear.
  const char* p = text.data();
  const std::size_t size = text.size();
  std::size_t n = size, i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    n -= static_cast<std::size_t>(__builtin_popcountll(w & ~(w << 1) & 0x8080808080808080ULL));
  }
  for (; i < size; ++i) n -= (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80;
  return n;
}

}  // namespace forms
}  // namespace exact
