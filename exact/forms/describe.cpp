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

// The digits of hi 2^64 + lo, at the end of `buffer`.
std::pair<const char*, std::size_t> WordDigits(ulong hi, ulong lo, char (&buffer)[48]) {
  constexpr ulong kTen19 = 10000000000000000000ull;
  char* const end = buffer + sizeof buffer;
  char* start = end;
  // Nineteen digits at a time from the bottom, each group but the top one
  // padded with zeros; three groups cover 2^128.
  while (hi != 0) {
    ulong q_hi = hi / kTen19, q_lo, r;
    udiv_qrnnd(q_lo, r, hi % kTen19, lo, kTen19);
    char group[20];
    const std::size_t size = static_cast<std::size_t>(std::to_chars(group, group + sizeof group, r).ptr - group);
    start -= 19;
    std::fill(start, start + 19, '0');
    std::copy(group, group + size, start + 19 - size);  // r < 10^19: size <= 19
    hi = q_hi;
    lo = q_lo;
  }
  char group[20];
  const std::size_t size = static_cast<std::size_t>(std::to_chars(group, group + sizeof group, lo).ptr - group);
  if (lo != 0 || start == end) {
    start -= size;
    std::copy(group, group + size, start);
  }
  return {start, static_cast<std::size_t>(end - start)};
}

// The texts' pieces after a coefficient's digits: the power of x, in
// one piece each ("*x^3" in ASCII), so that a term takes few appends.
const char* const kPowers[3][5] = {
    {"", "x", "x²", "x³", "x⁴"},
    {"", "*x", "*x^2", "*x^3", "*x^4"},
    {"", "x", "x^{2}", "x^{3}", "x^{4}"},
};

// The three texts are written side by side, appended to `texts`, each
// coefficient's digits made once: most typed quartics are described, so
// this is on the common path. digits(k, negative) gives coefficient k's
// digits (of its absolute value) and sets its sign, or a size of 0 for a
// zero coefficient.
template <class Digits>
void Assemble(slong degree, const Digits& digits, std::string* const (&texts)[3]) {
  const Style styles[3] = {Style::kText, Style::kAscii, Style::kLatex};
  bool first = true;
  for (slong k = degree; k >= 0; --k) {
    bool negative = false;
    const std::pair<const char*, std::size_t> d = digits(k, negative);
    if (d.second == 0) continue;
    const bool unit = k > 0 && d.second == 1 && d.first[0] == '1';
    for (int s = 0; s < 3; ++s) {
      std::string& text = *texts[s];
      if (first) {
        if (negative) text += '-';
      } else {
        text.append(negative ? " - " : " + ", 3);
      }
      if (k > 4) {  // past a quartic: the power written out
        if (!unit) {
          AppendNumber(text, d.first, d.second, styles[s]);
          if (styles[s] == Style::kAscii) text += '*';
        }
        AppendPower(text, k, styles[s]);
        continue;
      }
      if (unit) {
        text += 'x';
        if (k > 1) text += kPowers[s][k] + (s == 1 ? 2 : 1);  // without "*x" or "x"
        continue;
      }
      AppendNumber(text, d.first, d.second, styles[s]);
      text += kPowers[s][k];
    }
    first = false;
  }
}

template <class Digits>
FactorTexts Texts(slong degree, std::size_t room, const Digits& digits) {
  FactorTexts out;
  std::string* const texts[3] = {&out.text, &out.ascii, &out.latex};
  for (std::string* text : texts) text->reserve(room);
  Assemble(degree, digits, texts);
  return out;
}

// Room for the digits, and for each term's signs, powers and marks.
std::size_t Room(const fmpz_poly_t f) {
  std::size_t room = 0;
  // (b bits have at most 0.302 b + 1 digits.)
  for (slong k = 0; k <= fmpz_poly_degree(f); ++k) room += fmpz_bits(f->coeffs + k) * 302 / 1000 + 26;
  return room;
}

// A quartic's coefficients' digits, made all at once.
struct WordDigitsOf {
  explicit WordDigitsOf(const WordPoly& f) : f(f) {
    for (int k = 0; k < 5; ++k) {
      if (f.hi[k] == 0 && f.lo[k] == 0) {
        digits[k] = {nullptr, 0};
        continue;
      }
      digits[k] = WordDigits(f.hi[k], f.lo[k], buffers[k]);
      room += digits[k].second + 26;
    }
  }
  std::pair<const char*, std::size_t> operator()(slong k, bool& negative) const {
    negative = f.negative[k];
    return digits[k];
  }
  const WordPoly& f;
  char buffers[5][48];
  std::pair<const char*, std::size_t> digits[5];
  std::size_t room = 0;
};

// Root 1's description, written in place from the polynomial, with the
// words around it: Describe(PolyTexts(f), 1, ...) without the factor's
// texts in between.
template <class Digits>
void DescribeFirst(slong degree, std::size_t room, const Digits& digits, std::string& text, std::string& ascii,
                   std::string& latex) {
  text.reserve(room + 48);
  ascii.reserve(room + 48);
  latex.reserve(room + 48);
  text.assign(kTextHead).append("1 многочлена ");
  ascii.assign("RootOf(");
  latex.assign(kLatexHead).append("1 \\text{ многочлена } ");
  std::string* const texts[3] = {&text, &ascii, &latex};
  Assemble(degree, digits, texts);
  ascii.append(", 1)");
}

}  // namespace

FactorTexts PolyTexts(const fmpz_poly_t f) {
  char word[24];
  std::string buffer;
  return Texts(fmpz_poly_degree(f), Room(f), [&](slong k, bool& negative) {
    const fmpz* c = f->coeffs + k;
    if (fmpz_is_zero(c)) return std::pair<const char*, std::size_t>(nullptr, 0);
    negative = fmpz_sgn(c) < 0;
    return AbsDigits(c, word, buffer);
  });
}

FactorTexts PolyTexts(const WordPoly& f) {
  const WordDigitsOf digits(f);
  return Texts(4, digits.room, digits);
}

void DescribeFirst(const fmpz_poly_t f, std::string& text, std::string& ascii, std::string& latex) {
  char word[24];
  std::string buffer;
  DescribeFirst(
      fmpz_poly_degree(f), Room(f),
      [&](slong k, bool& negative) {
        const fmpz* c = f->coeffs + k;
        if (fmpz_is_zero(c)) return std::pair<const char*, std::size_t>(nullptr, 0);
        negative = fmpz_sgn(c) < 0;
        return AbsDigits(c, word, buffer);
      },
      text, ascii, latex);
}

void DescribeFirst(const WordPoly& f, std::string& text, std::string& ascii, std::string& latex) {
  const WordDigitsOf digits(f);
  DescribeFirst(4, digits.room, digits, text, ascii, latex);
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
