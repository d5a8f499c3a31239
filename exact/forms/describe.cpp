#include "describe.h"

#include <flint/longlong.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace exact {
namespace forms {
namespace {

const char* const kSuperscripts[] = {"", "", "²", "³", "⁴"};

// The words before the root's number.
constexpr char kTextHead[] = "корень ";
constexpr char kLatexHead[] = "\\text{корень } ";

// The digits of |z|, in `buffer` when z is past a word.
std::pair<const char*, std::size_t> AbsDigits(const fmpz_t z, char (&word)[24], std::string& buffer) {
  if (fmpz_fits_si(z) && fmpz_get_si(z) != WORD_MIN) {
    const slong v = fmpz_get_si(z);
    const char* end = std::to_chars(word, word + sizeof word, v < 0 ? -v : v).ptr;
    return {word, static_cast<std::size_t>(end - word)};
  }
  if (COEFF_IS_MPZ(*z)) {
    // Two limbs below 10^19 2^64, as most decimal coefficients are: one
    // division by 10^19 gives the leading digits and the last nineteen.
    const __mpz_struct* m = COEFF_TO_PTR(*z);
    constexpr mp_limb_t kTen19 = 10000000000000000000ull;
    if ((m->_mp_size == 2 || m->_mp_size == -2) && m->_mp_d[1] < kTen19) {
      mp_limb_t q, r;
      udiv_qrnnd(q, r, m->_mp_d[1], m->_mp_d[0], kTen19);
      buffer.assign(40, '0');
      char* end = std::to_chars(&buffer[0], &buffer[0] + 20, q).ptr;
      char low[20];
      const char* low_end = std::to_chars(low, low + sizeof low, r).ptr;
      const std::size_t low_size = static_cast<std::size_t>(low_end - low);
      end += 19 - low_size;  // the zeros in front of r's digits
      std::copy(low, low + low_size, end);
      return {buffer.data(), static_cast<std::size_t>(end + low_size - buffer.data())};
    }
  }
  buffer.resize(fmpz_sizeinbase(z, 10) + 2);
  fmpz_get_str(&buffer[0], 10, z);
  const std::size_t sign = buffer[0] == '-' ? 1 : 0;
  return {buffer.data() + sign, std::strlen(buffer.data()) - sign};
}

void AppendPower(std::string& out, slong power, Style style) {
  if (power == 0) return;
  out += 'x';
  if (power == 1) return;
  switch (style) {
    case Style::kText: out += kSuperscripts[power]; break;
    case Style::kAscii: out += '^'; out += static_cast<char>('0' + power); break;
    case Style::kLatex: out += "^{"; out += static_cast<char>('0' + power); out += '}'; break;
  }
}

}  // namespace

// The three texts are written side by side, each coefficient's digits
// made once and each text grown in place: most typed quartics are
// described, so this is on the common path.
FactorTexts PolyTexts(const fmpz_poly_t f) {
  FactorTexts out;
  std::string* const texts[3] = {&out.text, &out.ascii, &out.latex};
  const Style styles[3] = {Style::kText, Style::kAscii, Style::kLatex};
  char word[24];
  std::string buffer;
  // Room for the digits, and for each term's signs, powers and marks.
  std::size_t room = 0;
  // (b bits have at most 0.302 b + 1 digits.)
  for (slong k = 0; k <= fmpz_poly_degree(f); ++k) room += fmpz_bits(f->coeffs + k) * 302 / 1000 + 26;
  for (std::string* text : texts) text->reserve(room);
  for (slong k = fmpz_poly_degree(f); k >= 0; --k) {
    const fmpz* c = f->coeffs + k;
    if (fmpz_is_zero(c)) continue;
    const bool negative = fmpz_sgn(c) < 0;
    const bool unit = fmpz_is_pm1(c) && k > 0;
    const std::pair<const char*, std::size_t> digits = AbsDigits(c, word, buffer);
    for (int s = 0; s < 3; ++s) {
      std::string& text = *texts[s];
      if (text.empty()) {
        if (negative) text += '-';
      } else {
        text += negative ? " - " : " + ";
      }
      if (!unit) {
        AppendNumber(text, digits.first, digits.second, styles[s]);
        if (k > 0 && styles[s] == Style::kAscii) text += '*';
      }
      AppendPower(text, k, styles[s]);
    }
  }
  return out;
}

void Describe(const FactorTexts& f, std::size_t k, std::string& text, std::string& ascii,
              std::string& latex) {
  char n[24];
  const std::size_t size = static_cast<std::size_t>(std::to_chars(n, n + sizeof n, k).ptr - n);
  // Each text in one allocation: the words around the factor's text take
  // fewer than 48 bytes.
  text.reserve(f.text.size() + size + 48);
  text.assign(kTextHead).append(n, size).append(" многочлена ").append(f.text);
  ascii.reserve(f.ascii.size() + size + 48);
  ascii.assign("RootOf(").append(f.ascii).append(", ").append(n, size).append(")");
  latex.reserve(f.latex.size() + size + 48);
  latex.assign(kLatexHead).append(n, size).append(" \\text{ многочлена } ").append(f.latex);
}

void Renumber(std::size_t k, std::string& text, std::string& ascii, std::string& latex) {
  const char digit = static_cast<char>('0' + k);
  text[sizeof kTextHead - 1] = digit;
  ascii[ascii.size() - 2] = digit;  // "RootOf(..., k)"
  latex[sizeof kLatexHead - 1] = digit;
}

}  // namespace forms
}  // namespace exact
