#include "describe.h"

#include <flint/longlong.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "forms.h"
#include "scaled_words.h"

namespace exact {
namespace forms {
namespace {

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

// "00" to "99": two digits a step.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of v written before end, `width` of them at least (zeros in
// front); their start.
char* PutBackward(char* end, ulong v, int width) {
  char* p = end;
  while (v >= 100) {
    const ulong pair = v % 100;
    v /= 100;
    p -= 2;
    std::memcpy(p, kPairs + 2 * pair, 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * v, 2);
  } else {
    *--p = static_cast<char>('0' + v);
  }
  while (end - p < width) *--p = '0';
  return p;
}

// The digits of hi 2^64 + lo, at the end of `buffer`.
std::pair<const char*, std::size_t> WordDigits(ulong hi, ulong lo, char (&buffer)[48]) {
  constexpr ulong kTen19 = 10000000000000000000ull;
  char* const end = buffer + sizeof buffer;
  char* start = end;
  // Nineteen digits at a time from the bottom, each group but the top one
  // padded with zeros; three groups cover 2^128.
  while (hi != 0) {
    ulong q_lo, r;
    const ulong q_hi = hi / kTen19;
    udiv_qrnnd(q_lo, r, hi % kTen19, lo, kTen19);
    start = PutBackward(start, r, 19);
    hi = q_hi;
    lo = q_lo;
  }
  start = PutBackward(start, lo, 1);
  return {start, static_cast<std::size_t>(end - start)};
}

// The texts' pieces after a coefficient's digits: the power of x, in
// one piece each ("*x^3" in ASCII), so that a term takes few copies.
struct Piece {
  const char* bytes;
  std::size_t size;
};
constexpr Piece kPowers[3][5] = {
    {{"", 0}, {"x", 1}, {"x²", 3}, {"x³", 3}, {"x⁴", 4}},
    {{"", 0}, {"*x", 2}, {"*x^2", 4}, {"*x^3", 4}, {"*x^4", 4}},
    {{"", 0}, {"x", 1}, {"x^{2}", 5}, {"x^{3}", 5}, {"x^{4}", 5}},
};
const char* const kSuperDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

char* Put(char* p, const char* bytes, std::size_t size) {
  std::memcpy(p, bytes, size);
  return p + size;
}

// The trailing zeros of the digits.
std::size_t Zeros(const char* digits, std::size_t size) {
  std::size_t zeros = 0;
  while (zeros < size && digits[size - 1 - zeros] == '0') ++zeros;
  return zeros;
}

// PutNumber with the digits' trailing zeros counted.
char* PutNumber(char* p, const char* digits, std::size_t size, std::size_t zeros, Style style) {
  if (size <= kPowerOfTenFrom || zeros == size || zeros < kPowerOfTenFrom) return Put(p, digits, size);
  const std::size_t m = size - zeros;
  const bool one = m == 1 && digits[0] == '1';
  char k[24];
  const std::size_t k_size = static_cast<std::size_t>(std::to_chars(k, k + sizeof k, zeros).ptr - k);
  if (!one || style == Style::kAscii) p = Put(p, digits, m);  // "1e6" keeps its 1
  switch (style) {
    case Style::kText:
      p = one ? Put(p, "10", 2) : Put(p, "·10", 4);
      for (std::size_t i = 0; i < k_size; ++i) p = Put(p, kSuperDigits[k[i] - '0'], std::strlen(kSuperDigits[k[i] - '0']));
      break;
    case Style::kAscii:
      *p++ = 'e';
      p = Put(p, k, k_size);
      break;
    case Style::kLatex:
      p = one ? Put(p, "10^{", 4) : Put(p, " \\cdot 10^{", 11);
      p = Put(p, k, k_size);
      *p++ = '}';
      break;
  }
  return p;
}

}  // namespace

// AppendNumber's text of unsigned digits, written at p: the digits, or
// m·10ᵏ (me k, m \cdot 10^{k}) from kPowerOfTenFrom trailing zeros on.
// At most size + 8 bytes: the runs it shortens are 6 zeros or more.
char* PutNumber(char* p, const char* digits, std::size_t size, Style style) {
  return PutNumber(p, digits, size, Zeros(digits, size), style);
}

namespace {

// The three texts are written side by side at p, each coefficient's
// digits made once and every piece copied at a pointer: most typed
// quartics are described, so this is on the common path. digits(k,
// negative) gives coefficient k's digits (of its absolute value) and sets
// its sign, or a size of 0 for a zero coefficient. Degree 4 at most, as
// every factor of a quartic.
template <class Digits>
void Assemble(slong degree, const Digits& digits, char* (&p)[3]) {
  const Style styles[3] = {Style::kText, Style::kAscii, Style::kLatex};
  bool first = true;
  for (slong k = degree; k >= 0; --k) {
    bool negative = false;
    const std::pair<const char*, std::size_t> d = digits(k, negative);
    if (d.second == 0) continue;
    const bool unit = k > 0 && d.second == 1 && d.first[0] == '1';
    const std::size_t zeros = Zeros(d.first, d.second);
    for (int s = 0; s < 3; ++s) {
      if (first) {
        if (negative) *p[s]++ = '-';
      } else {
        p[s] = Put(p[s], negative ? " - " : " + ", 3);
      }
      if (unit) {
        // x, x² without the number (nor ASCII's "*").
        const Piece& power = kPowers[s][k];
        const std::size_t skip = s == 1 ? 1 : 0;
        p[s] = Put(p[s], power.bytes + skip, power.size - skip);
        continue;
      }
      p[s] = PutNumber(p[s], d.first, d.second, zeros, styles[s]);
      p[s] = Put(p[s], kPowers[s][k].bytes, kPowers[s][k].size);
    }
    first = false;
  }
}

// Room for three texts of `room` bytes each, on the stack for all but
// the longest polynomials, so that the texts are then made in one
// allocation of their own size.
class Scratch {
 public:
  explicit Scratch(std::size_t room) {
    if (room > kStack) heap_.resize(3 * room);
    for (int s = 0; s < 3; ++s) begin[s] = room > kStack ? &heap_[s * room] : stack_[s];
  }
  char* begin[3];

 private:
  static constexpr std::size_t kStack = 512;
  char stack_[3][kStack];
  std::string heap_;
};

template <class Digits>
FactorTexts Texts(slong degree, std::size_t room, const Digits& digits) {
  Scratch scratch(room);
  char* p[3] = {scratch.begin[0], scratch.begin[1], scratch.begin[2]};
  Assemble(degree, digits, p);
  FactorTexts out;
  std::size_t size = 0;
  for (int s = 0; s < 3; ++s) size += static_cast<std::size_t>(p[s] - scratch.begin[s]);
  out.all.reserve(size);
  for (int s = 0; s < 3; ++s) {
    out.all.append(scratch.begin[s], p[s]);
    out.ends[s] = out.all.size();
  }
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

// Room for the words about a description's polynomial: LaTeX's, the
// longest, and a root's number of up to 20 digits.
constexpr std::size_t kWords = 96;
static_assert(sizeof kLatexHead + sizeof " \\text{ многочлена } " + 24 <= kWords, "the words about the polynomial");

// A quartic in words has coefficients of at most 39 digits (2^128 <
// 10^39), each term 26 bytes more at most.
constexpr std::size_t kWordsRoom = 5 * (39 + 26);

// Room for root k's description in any style.
std::size_t DescriptionRoom(const DescribedFactor& f) {
  return (f.in_words ? kWordsRoom : Room(f.poly->v)) + kWords;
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

std::shared_ptr<const DescribedFactor> MakeDescribed(const WordPoly& f) {
  auto out = std::make_shared<DescribedFactor>();
  out->in_words = true;
  out->words = f;
  out->room = DescriptionRoom(*out);
  return out;
}

std::shared_ptr<const DescribedFactor> MakeDescribedOverOddContent(const WordPoly& w) {
  auto out = std::make_shared<DescribedFactor>();
  out->in_words = true;
  out->odd_content = true;
  out->words = w;
  out->room = DescriptionRoom(*out);  // the same for every quartic in words
  return out;
}

std::shared_ptr<const DescribedFactor> MakeDescribed(const fmpz_poly_t f) {
  auto out = std::make_shared<DescribedFactor>();
  out->poly.emplace();
  fmpz_poly_set(out->poly->v, f);
  out->room = DescriptionRoom(*out);
  return out;
}

// The factor's texts, written by the first reader of any of its roots.
const FactorTexts& TextsOf(const DescribedFactor& f) {
  std::call_once(f.written, [&f] {
    if (!f.in_words) {
      f.texts = PolyTexts(f.poly->v);
    } else if (!f.odd_content) {
      f.texts = PolyTexts(f.words);
    } else {
      WordPoly primitive = f.words;
      DivideOddContent(primitive);
      f.texts = PolyTexts(primitive);
    }
  });
  return f.texts;
}

void DescribeInPieces(const DescribedFactor& f, std::size_t k, Style style, DescriptionPieces& out) {
  const FactorTexts& texts = TextsOf(f);
  constexpr char kTextWords[] = " многочлена ";
  constexpr char kLatexWords[] = " \\text{ многочлена } ";
  static_assert(sizeof kLatexHead + sizeof kLatexWords + 24 <= sizeof out.before, "the words before the polynomial");
  char n[24];
  const std::size_t size = static_cast<std::size_t>(std::to_chars(n, n + sizeof n, k).ptr - n);
  char* p = out.before;
  char* q = out.after;
  switch (style) {
    case Style::kText:
      p = Put(Put(Put(p, kTextHead, sizeof kTextHead - 1), n, size), kTextWords, sizeof kTextWords - 1);
      out.polynomial = texts.Of(Style::kText);
      break;
    case Style::kAscii:
      p = Put(p, "RootOf(", 7);
      out.polynomial = texts.Of(Style::kAscii);
      q = Put(Put(Put(q, ", ", 2), n, size), ")", 1);
      break;
    case Style::kLatex:
      p = Put(Put(Put(p, kLatexHead, sizeof kLatexHead - 1), n, size), kLatexWords, sizeof kLatexWords - 1);
      out.polynomial = texts.Of(Style::kLatex);
      break;
  }
  out.before_size = static_cast<std::size_t>(p - out.before);
  out.after_size = static_cast<std::size_t>(q - out.after);
}

void AppendDescription(const DescribedFactor& f, std::size_t k, Style style, std::string& out) {
  DescriptionPieces pieces;
  DescribeInPieces(f, k, style, pieces);
  // One resize and three copies at a pointer: a reader of every root
  // writes twelve of these.
  const std::size_t start = out.size();
  out.resize(start + pieces.before_size + pieces.polynomial.size() + pieces.after_size);
  char* p = &out[start];
  p = Put(p, pieces.before, pieces.before_size);
  p = Put(p, pieces.polynomial.data(), pieces.polynomial.size());
  Put(p, pieces.after, pieces.after_size);
}

bool DescriptionLongerWritten(const DescribedFactor& f, std::size_t k) {
  std::string s;
  for (Style style : {Style::kText, Style::kAscii, Style::kLatex}) {
    s.clear();
    AppendDescription(f, k, style, s);
    if (s.size() > kMaxFormChars && Length(s) > kMaxFormChars) return true;
  }
  return false;
}

}  // namespace forms
}  // namespace exact
