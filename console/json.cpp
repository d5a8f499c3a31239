#include "json.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

#include "forms/forms.h"
#include "fp.h"
#include "format_root.h"
#include "json_digits.h"
#include "names.h"
#include "number_text.h"
#include "utf8.h"
#include "window.h"
#include "residual.h"

namespace {

using json_digits::Exact17;
using command::EquationCase;
using command::Method;
using command::kBlockCount;
using command::kRootsPerBlock;
using solvers::Root;
namespace control = command::control;
using cli::CaseName;
using cli::MethodName;
using cli::StatusName;

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// What a byte needs: 0 nothing (plain printable ASCII), 1 an escape, 2 a
// check of the UTF-8 sequence it starts.
struct ByteKinds {
  unsigned char kind[256];
  constexpr ByteKinds() : kind() {
    for (int ch = 0; ch < 256; ++ch) {
      kind[ch] = ch >= 0x80 ? 2 : (ch < 0x20 || ch == 0x7F || ch == '"' || ch == '\\') ? 1 : 0;
    }
  }
};
constexpr ByteKinds kKinds;

// Plain pieces written at a cursor. The caller has made room for them.
char* Put(char* p, const char* text, std::size_t size) {
  std::memcpy(p, text, size);
  return p + size;
}
template <std::size_t N>
char* Put(char* p, const char (&text)[N]) {
  return Put(p, text, N - 1);
}
char* Put(char* p, const char* text) { return Put(p, text, std::strlen(text)); }
char* Put(char* p, std::string_view text) { return Put(p, text.data(), text.size()); }

// A JSON number: "%.17g", which reads back as the same double (JSON has no
// infinity or NaN; those would be null).
char* PutNumber(char* p, double value) {
  if (!std::isfinite(value)) return Put(p, "null");
  return Exact17(p, value);
}

// A text of a NumberTexts (whose buffers hold at least 40 bytes): 32 bytes
// moved whatever its size, one move in place of a call with a length. The
// output has the room: each number's share of the bound is 64 bytes.
char* PutText(char* p, const char* text, std::size_t size) {
  if (size <= 32) {
    std::memcpy(p, text, 32);
    return p + size;
  }
  return Put(p, text, size);
}

// The same from the number's texts, made already.
char* PutNumber(char* p, double value, const cli::NumberTexts& texts) {
  if (!std::isfinite(value)) return Put(p, "null");
  return PutText(p, texts.exact, texts.exact_size);
}

// Room a text needs as a JSON string: every byte a \u00XX escape, and the
// quotes.
std::size_t EscapedBound(std::size_t size) { return 6 * size + 2; }

// One bit for each of the sixteen bytes at data (the first lowest) that a
// plain copy would get wrong: an ASCII byte below 0x20, 0x7F, a quote or a
// backslash, and a byte from 0x80 up that is not one half of a two-byte
// sequence (lead 0xC2 to 0xDF, then a continuation 0x80 to 0xBF) lying
// whole among the sixteen. So a lead in the last byte counts, and so does a
// continuation in the first: the bytes before the first one counted escape
// to themselves. (SSE2 is part of every x86-64, the program's one target.)
unsigned Unplain(const char* data) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  const auto byte = [](int b) { return _mm_set1_epi8(static_cast<char>(b)); };
  const auto mask = [](__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); };
  const unsigned high = mask(v);
  // Signed bytes: those from 0x80 up are below 0x20 too, and dropped.
  const unsigned ascii = mask(_mm_or_si128(
      _mm_or_si128(_mm_cmplt_epi8(v, byte(0x20)), _mm_cmpeq_epi8(v, byte(0x7F))),
      _mm_or_si128(_mm_cmpeq_epi8(v, byte('"')), _mm_cmpeq_epi8(v, byte('\\')))));
  if (high == 0) return ascii;
  // 110xxxxx but not 0xC0 or 0xC1 (overlong forms of ASCII).
  const unsigned lead = mask(_mm_cmpeq_epi8(_mm_and_si128(v, byte(0xE0)), byte(0xC0))) &
                        ~mask(_mm_cmpeq_epi8(_mm_and_si128(v, byte(0xFE)), byte(0xC0)));
  const unsigned continuation = mask(_mm_cmpeq_epi8(_mm_and_si128(v, byte(0xC0)), byte(0x80)));
  const unsigned whole_lead = lead & (continuation >> 1);
  const unsigned whole_continuation = continuation & (whole_lead << 1);
  return (ascii & ~high) | (high & ~(whole_lead | whole_continuation));
}

// One byte or sequence of data from i escaped at p; returns the end, and i
// past what it took.
char* PutEscapedStep(char* p, std::string_view text, std::size_t& i) {
  const char* data = text.data();
  const std::size_t size = text.size();
  const unsigned char ch = static_cast<unsigned char>(data[i]);
  const unsigned char kind = kKinds.kind[ch];
  if (kind == 0) {
    *p++ = static_cast<char>(ch);
    ++i;
    return p;
  }
  if (kind == 2) {
    // Two-byte letters (Cyrillic among them) first, then the rest.
    if (ch >= 0xC2 && ch <= 0xDF && i + 1 < size &&
        (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80) {
      std::memcpy(p, data + i, 2);
      i += 2;
      return p + 2;
    }
    // Three-byte letters (the superscript digits among them) whose second
    // byte may be any continuation: not 0xE0 (overlong forms) or 0xED
    // (surrogates), which the full check takes.
    const auto continues = [&](std::size_t k) {
      return k < size && (static_cast<unsigned char>(data[k]) & 0xC0) == 0x80;
    };
    if ((ch & 0xF0) == 0xE0 && ch != 0xE0 && ch != 0xED && continues(i + 1) && continues(i + 2)) {
      std::memcpy(p, data + i, 3);
      i += 3;
      return p + 3;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      std::memcpy(p, kReplacement, 3);
      ++i;
      return p + 3;
    }
    std::memcpy(p, data + i, length);
    i += length;
    return p + length;
  }
  switch (ch) {
    case '"': *p++ = '\\'; *p++ = '"'; break;
    case '\\': *p++ = '\\'; *p++ = '\\'; break;
    case '\b': *p++ = '\\'; *p++ = 'b'; break;
    case '\f': *p++ = '\\'; *p++ = 'f'; break;
    case '\n': *p++ = '\\'; *p++ = 'n'; break;
    case '\r': *p++ = '\\'; *p++ = 'r'; break;
    case '\t': *p++ = '\\'; *p++ = 't'; break;
    default: {
      static const char kHex[] = "0123456789abcdef";
      const char escape[6] = {'\\', 'u', '0', '0', kHex[ch >> 4], kHex[ch & 15]};
      std::memcpy(p, escape, sizeof escape);
      p += sizeof escape;
    }
  }
  ++i;
  return p;
}

// The escaped bytes of text, without quotes, at p (room for 6 per byte);
// returns the end. Escaping is byte by byte, or sequence by sequence, so
// pieces cut at ASCII bytes escape to the pieces of the whole.
char* PutEscaped(char* p, std::string_view text) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
  // Sixteen bytes at a time: all of them copied, then the cursor kept only
  // up to the first byte that needs more, which the step takes. Sixteen
  // bytes left in the text leave room for 96 at p.
  while (i + 16 <= size) {
    std::memcpy(p, data + i, 16);
    const unsigned unplain = Unplain(data + i);
    if (unplain == 0) {
      p += 16;
      i += 16;
      continue;
    }
    const std::size_t plain = static_cast<std::size_t>(__builtin_ctz(unplain));
    p += plain;
    i += plain;
    // A lead in the last byte, its continuation in the next sixteen: their
    // test takes it.
    if (plain == 15 && static_cast<unsigned char>(data[i]) >= 0x80) continue;
    p = PutEscapedStep(p, text, i);
  }
  // The last few bytes the same way from a copy padded with NULs, which
  // stop the run (a lead at the very end then too, as it must).
  while (i < size) {
    const std::size_t left = size - i;
    char padded[16] = {};
    std::memcpy(padded, data + i, left);
    const std::size_t plain = static_cast<std::size_t>(__builtin_ctz(Unplain(padded) | (1u << left)));
    std::memcpy(p, padded, plain);
    p += plain;
    i += plain;
    if (i < size) p = PutEscapedStep(p, text, i);
  }
  return p;
}

// The JSON string literal of text at p (room for EscapedBound); returns the
// end.
char* PutJsonString(char* p, std::string_view text) {
  *p++ = '"';
  p = PutEscaped(p, text);
  *p++ = '"';
  return p;
}

// A byte that escapes to itself whatever stands next to it: printable
// ASCII but the quote and the backslash.
bool Plain(unsigned char ch) { return ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\'; }

// The escaped bytes of text at p, from those of an earlier text (before,
// escaped to [done, done + done_size)): the forms of a quartic's roots
// differ only in the root's number. Where the two are as long and differ
// in one run of bytes plain in both, the cuts about the run are at ASCII
// bytes, so text escapes to before's escaped prefix, the run and before's
// escaped rest; the prefix's length is its own when before escaped to
// itself, else the prefix is escaped again (the number comes early in the
// forms with backslashes). Anything else is escaped afresh.
char* PutEscapedLike(char* p, std::string_view text, std::string_view before, const char* done,
                     std::size_t done_size) {
  const std::size_t size = text.size();
  if (before.size() != size) return PutEscaped(p, text);
  // One bit for each of the sixteen bytes from i where the two differ.
  const auto differ = [&](std::size_t i) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before.data() + i));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) ^ 0xFFFFu;
  };
  std::size_t first = 0;
  while (first + 16 <= size) {
    const unsigned d = differ(first);
    if (d != 0) {
      first += static_cast<std::size_t>(__builtin_ctz(d));
      break;
    }
    first += 16;
  }
  if (first + 16 > size) {
    while (first < size && text[first] == before[first]) ++first;
  }
  if (first == size) {
    std::memcpy(p, done, done_size);
    return p + done_size;
  }
  // The last difference, sixteen bytes at a time from the end down to the
  // first one's block (text[first] differs, so the scan stops there).
  std::size_t last = size - 1;
  for (std::size_t end = size;; end -= 16) {
    if (end < first + 16) {
      last = end - 1;
      while (text[last] == before[last]) --last;
      break;
    }
    const unsigned d = differ(end - 16);
    if (d != 0) {
      last = end - 16 + static_cast<std::size_t>(31 - __builtin_clz(d));
      break;
    }
  }
  for (std::size_t i = first; i <= last; ++i) {
    if (!Plain(static_cast<unsigned char>(text[i])) || !Plain(static_cast<unsigned char>(before[i]))) {
      return PutEscaped(p, text);
    }
  }
  char* const start = p;
  p = done_size == size ? (std::memcpy(p, text.data(), first), p + first) : PutEscaped(p, text.substr(0, first));
  const std::size_t prefix = static_cast<std::size_t>(p - start), run = last + 1 - first;
  std::memcpy(p, text.data() + first, run);
  p += run;
  const std::size_t rest = done_size - prefix - run;
  std::memcpy(p, done + prefix + run, rest);
  return p + rest;
}

// The JSON string literal of text at p, from an earlier literal of before
// at [done, done_end) (quotes included), as PutEscapedLike.
char* PutJsonStringLike(char* p, std::string_view text, std::string_view before, const char* done,
                        const char* done_end) {
  *p++ = '"';
  p = PutEscapedLike(p, text, before, done + 1, static_cast<std::size_t>(done_end - done) - 2);
  *p++ = '"';
  return p;
}



// Room for the pieces of AppendMachineKeys and for the roots: per block a
// method name and, per root, two numbers of at most 24 characters each for
// the roots and for the residuals, with their punctuation.
constexpr std::size_t kNumbersBound = 128 + kBlockCount * (32 + kRootsPerBlock * 2 * 64);

char* PutMachineKeys(char* p, const command::Solution& s, const BlockTexts* texts) {
  p = Put(p, ",\"case\":");
  if (s.kind) {
    *p++ = '"';
    p = Put(p, CaseName(*s.kind));
    *p++ = '"';
  } else {
    p = Put(p, "null");
  }
  p = Put(p, ",\"methods\":[");
  for (int b = 0; b < s.block_count; ++b) {
    if (b) *p++ = ',';
    *p++ = '"';
    p = Put(p, MethodName(s.blocks[b].method));
    *p++ = '"';
  }
  // The residuals as the command computed them for its report: none for
  // the linear case, which has no report, and null for a block whose
  // residuals ended in a fault.
  p = Put(p, "],\"residuals\":[");
  for (int b = 0; b < s.block_count; ++b) {
    const command::Block& block = s.blocks[b];
    if (b) *p++ = ',';
    if (block.method == Method::kLinear) {
      p = Put(p, "[]");
      continue;
    }
    if (!block.has_residuals) {
      p = Put(p, "null");
      continue;
    }
    *p++ = '[';
    for (int i = 0; i < block.count; ++i) {
      if (i) *p++ = ',';
      *p++ = '[';
      p = PutNumber(p, block.residuals[i].Re, texts[b][i][2]);
      *p++ = ',';
      p = PutNumber(p, block.residuals[i].Im, texts[b][i][3]);
      *p++ = ']';
    }
    *p++ = ']';
  }
  *p++ = ']';
  return p;
}


// "form": the root's form as text (the user's separator), ASCII and
// LaTeX; null where the roots are not certified. A closed form's strings
// after the first root's from the one before it (spans: where the last
// root's three literals were written); a description's from its pieces,
// its factor's polynomial escaped once for all the factor's roots
// (polynomial: where the last one was written, and its text).
struct FormSpans {
  const char* begin[3] = {nullptr, nullptr, nullptr};
  const char* end[3] = {nullptr, nullptr, nullptr};
  const char* polynomial_begin[3] = {nullptr, nullptr, nullptr};
  const char* polynomial_end[3] = {nullptr, nullptr, nullptr};
  std::string_view polynomial[3];
};

// One root's form as the writer takes it: a closed form's three texts (or
// a cut description's, written out), or a description in pieces.
struct FormPart {
  const std::string* text[3] = {nullptr, nullptr, nullptr};
  bool described = false;
  exact::DescriptionPieces pieces[3];
};

char* PutForm(char* p, const FormPart* forms, std::size_t count, std::size_t i, FormSpans& spans) {
  p = Put(p, ",\"form\":");
  if (i >= count) return Put(p, "null");
  static const char* const kKeys[3] = {"{\"text\":", ",\"ascii\":", ",\"latex\":"};
  const FormPart& form = forms[i];
  for (int k = 0; k < 3; ++k) {
    p = Put(p, kKeys[k]);
    if (form.described) {
      const exact::DescriptionPieces& d = form.pieces[k];
      *p++ = '"';
      p = PutEscaped(p, d.Before());
      if (spans.polynomial_begin[k] != nullptr && spans.polynomial[k].data() == d.polynomial.data() &&
          spans.polynomial[k].size() == d.polynomial.size()) {
        const std::size_t size = static_cast<std::size_t>(spans.polynomial_end[k] - spans.polynomial_begin[k]);
        std::memcpy(p, spans.polynomial_begin[k], size);
        p += size;
      } else {
        spans.polynomial_begin[k] = p;
        p = PutEscaped(p, d.polynomial);
        spans.polynomial_end[k] = p;
        spans.polynomial[k] = d.polynomial;
      }
      if (d.after_size != 0) p = PutEscaped(p, d.After());
      *p++ = '"';
      spans.begin[k] = nullptr;  // no closed literal for the next root to start from
      continue;
    }
    char* const begin = p;
    if (i == 0 || spans.begin[k] == nullptr) {
      p = PutJsonString(p, *form.text[k]);
    } else {
      p = PutJsonStringLike(p, *form.text[k], *forms[i - 1].text[k], spans.begin[k], spans.end[k]);
    }
    spans.begin[k] = begin;
    spans.end[k] = p;
  }
  *p++ = '}';
  return p;
}

// Room for PutDecimal: the digits, up to 17 zeros that pad them (an
// exponent from -4 to 16 is written out), the point, the sign, a short
// exponent and the quotes.
std::size_t DecimalBound(const exact::Decimal& d) { return d.digits.size() + 48; }

// A decimal part of an exact root as a JSON string: exact::ToText with "."
// written straight at p (its bytes are digits, a sign, the point and an
// exponent, none of which JSON escapes).
char* PutDecimal(char* p, const exact::Decimal& d) {
  *p++ = '"';
  if (d.digits.empty() || d.digits == "0") return Put(p, "0\"");
  if (d.negative) *p++ = '-';
  const std::string& digits = d.digits;
  const std::int64_t e = d.exponent;
  if (e < -4 || e >= 17) {
    *p++ = digits[0];
    if (digits.size() > 1) {
      *p++ = '.';
      p = Put(p, digits.data() + 1, digits.size() - 1);
    }
    p = e < 0 ? Put(p, "e-") : Put(p, "e+");
    const std::uint64_t magnitude = e < 0 ? 0 - static_cast<std::uint64_t>(e) : static_cast<std::uint64_t>(e);
    if (magnitude < 10) *p++ = '0';
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* q = end;
    std::uint64_t m = magnitude;
    do {
      *--q = static_cast<char>('0' + m % 10);
      m /= 10;
    } while (m != 0);
    p = Put(p, q, static_cast<std::size_t>(end - q));
  } else if (e < 0) {
    p = Put(p, "0.");
    const std::size_t zeros = static_cast<std::size_t>(-e - 1);
    std::memset(p, '0', zeros);
    p = Put(p + zeros, digits);
  } else {
    const std::size_t integer = static_cast<std::size_t>(e) + 1;
    if (digits.size() <= integer) {
      p = Put(p, digits);
      std::memset(p, '0', integer - digits.size());
      p += integer - digits.size();
    } else {
      p = Put(p, digits.data(), integer);
      *p++ = '.';
      p = Put(p, digits.data() + integer, digits.size() - integer);
    }
  }
  *p++ = '"';
  return p;
}

// What the exact keys write, made before any of it is: the forms and the
// roots' digits, and the room they take.
struct ExactParts {
  std::vector<exact::Form> forms;
  // Each form's, as PutForm takes them: a quartic has four roots at most,
  // and a text or its pieces need no allocation of their own.
  static constexpr std::size_t kMaxRoots = 4;
  FormPart texts[kMaxRoots];
  std::size_t text_count = 0;
  std::vector<exact::RoundedRoot> rounded;  // empty for 17 digits
  std::size_t bound = 0;
};

void MakeExactParts(const command::Solution& s, const exact::Result& exact, int digits,
                    std::vector<std::array<std::string, 3>>& written, ExactParts& parts) {
  using exact::forms::Style;
  constexpr Style kStyles[3] = {Style::kText, Style::kAscii, Style::kLatex};
  parts.forms = exact::Forms(exact, s.separator);
  parts.text_count = std::min(parts.forms.size(), ExactParts::kMaxRoots);
  if (written.size() < parts.text_count) written.resize(parts.text_count);
  for (std::size_t i = 0; i < parts.text_count; ++i) {
    const exact::Form& form = parts.forms[i];
    FormPart& part = parts.texts[i];
    if (form.Factor() == nullptr) {
      for (int k = 0; k < 3; ++k) part.text[k] = form.Stored(kStyles[k]);
      continue;
    }
    part.described = exact::PiecesOf(form, kStyles[0], part.pieces[0]);
    if (part.described) {
      for (int k = 1; k < 3; ++k) exact::PiecesOf(form, kStyles[k], part.pieces[k]);
      continue;
    }
    // Cut: its texts written out whole.
    std::array<std::string, 3>& texts = written[i];
    for (std::string& t : texts) t.clear();
    exact::AppendFormTexts(form, texts);
    for (int k = 0; k < 3; ++k) part.text[k] = &texts[k];
  }
  if (digits != 17) parts.rounded = exact::RoundRoots(exact, digits);
  // The keys and punctuation, then each root's and each error's share.
  std::size_t bound = 128 + command::kBlockCount * (8 + command::kRootsPerBlock * 32);
  for (std::size_t i = 0; i < exact.roots.size(); ++i) {
    const bool rounded = i < parts.rounded.size();
    bound += 96 + DecimalBound(rounded ? parts.rounded[i].re : exact.roots[i].re17) +
             DecimalBound(rounded ? parts.rounded[i].im : exact.roots[i].im17);
    if (i < parts.text_count) {
      const FormPart& part = parts.texts[i];
      bound += 48;
      for (int k = 0; k < 3; ++k) {
        bound += EscapedBound(part.described ? part.pieces[k].before_size + part.pieces[k].polynomial.size() +
                                                   part.pieces[k].after_size
                                             : part.text[k]->size());
      }
    }
  }
  parts.bound = bound;
}

char* PutExactKeys(char* p, const command::Solution& s, const exact::Result* exact,
                   const ExactParts& parts) {
  if (exact == nullptr) return Put(p, ",\"exact\":null,\"errors\":null");
  p = Put(p, ",\"exact\":{\"status\":\"");
  p = Put(p, StatusName(exact->status));
  p = Put(p, "\",\"roots\":[");
  const std::vector<exact::RoundedRoot>& rounded = parts.rounded;
  FormSpans spans;
  for (std::size_t i = 0; i < exact->roots.size(); ++i) {
    const exact::ExactRoot& root = exact->roots[i];
    if (i) *p++ = ',';
    p = Put(p, "{\"re\":");
    p = PutDecimal(p, i < rounded.size() ? rounded[i].re : root.re17);
    p = Put(p, ",\"im\":");
    p = PutDecimal(p, i < rounded.size() ? rounded[i].im : root.im17);
    p = Put(p, ",\"multiplicity\":");
    char buffer[12];
    char* end = buffer + sizeof buffer;
    char* q = end;
    unsigned m = static_cast<unsigned>(root.multiplicity);
    do {
      *--q = static_cast<char>('0' + m % 10);
      m /= 10;
    } while (m != 0);
    if (root.multiplicity < 0) *--q = '-';
    p = Put(p, q, static_cast<std::size_t>(end - q));
    p = PutForm(p, parts.texts, parts.text_count, i, spans);
    *p++ = '}';
  }
  p = Put(p, "]},\"errors\":[");
  // The errors' numbers at most 24 bytes each, with their commas.
  for (int b = 0; b < s.block_count; ++b) {
    const command::Block& block = s.blocks[b];
    if (b) *p++ = ',';
    *p++ = '[';
    exact::Nearest nearest;
    for (int k = 0; k < block.count; ++k) {
      if (k) *p++ = ',';
      // The certified roots of a real equation come in conjugate pairs and
      // the error is the exact one rounded, so a point's conjugate has the
      // same error (its nearest root the conjugate): the second root of a
      // method's pair, written as the conjugate of the first, takes it.
      const Root& root = block.roots[k];
      const bool conjugate = k > 0 && exact->status == exact::Status::kCertified &&
                             root.Im != 0 && root.Re == block.roots[k - 1].Re &&
                             root.Im == -block.roots[k - 1].Im;
      if (!conjugate) nearest = exact::NearestRoot(*exact, root.Re, root.Im);
      p = nearest.index < 0 ? Put(p, "null") : PutNumber(p, nearest.error);
    }
    *p++ = ']';
  }
  *p++ = ']';
  return p;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + EscapedBound(text.size()));
  char* const begin = &out[0];
  out.resize(PutJsonString(begin + start, text) - begin);
}

std::string JsonStringLike(std::string_view text, std::string_view before) {
  std::string done = JsonString(before);
  std::string out(EscapedBound(text.size()), '\0');
  out.resize(static_cast<std::size_t>(
      PutJsonStringLike(&out[0], text, before, done.data(), done.data() + done.size()) - out.data()));
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendJsonString(out, text);
  return out;
}

namespace {
// The places of the constant texts besides the labels 7 to 16.
constexpr int kTitleSlot = 18;  // and 19: the report's section titles
constexpr int kMessageSlot = 20;
}  // namespace

const std::string& WindowJsonWriter::Constant(const char* text, int slot) {
  const Escaped*& last = last_[slot];
  if (last != nullptr && last->raw == text) return last->json;
  for (const Escaped& known : constants_) {
    if (known.raw == text) {
      last = &known;
      return known.json;
    }
  }
  if (constants_.size() == kCache) {
    spill_.emplace_back();
    AppendJsonString(spill_.back(), text);
    return spill_.back();
  }
  constants_.push_back(Escaped{text, std::string()});
  AppendJsonString(constants_.back().json, text);
  last = &constants_.back();
  return constants_.back().json;
}

char* WindowJsonWriter::PutReport(char* p, const command::Solution& s) {
  *p++ = '"';
  bool first = true;
  for (int b = 0; b < s.block_count; ++b) {
    const command::Block& block = s.blocks[b];
    if (!block.has_residuals) continue;
    if (!first) p = Put(p, "\\r");
    // The title's escaped form without its quotes.
    const std::string& title = Constant(block.report_title, kTitleSlot + b);
    p = Put(p, title.data() + 1, title.size() - 2);
    // One line a residual, "<Re> +i* <Im>", after the report's line break.
    for (int i = 0; i < block.count; ++i) {
      p = Put(p, "\\r");
      p = PutText(p, texts_[b][i][2].window, texts_[b][i][2].window_size);
      p = Put(p, " +i* ");
      p = PutText(p, texts_[b][i][3].window, texts_[b][i][3].window_size);
    }
    first = false;
  }
  *p++ = '"';
  return p;
}

std::string_view WindowJsonWriter::Separator() {
  const std::string& current = command::DecimalSeparator();
  if (separator_json_.empty() || current != separator_raw_) {
    separator_raw_ = current;
    separator_json_ = JsonString(current);
    separator_json_ = separator_json_.substr(1, separator_json_.size() - 2);
  }
  return separator_json_;
}

char* WindowJsonWriter::Room(std::size_t size) {
  if (size > scratch_size_) {
    scratch_size_ = size + size / 2;
    scratch_.reset(new char[scratch_size_]);
  }
  return scratch_.get();
}

void WindowJsonWriter::Append(std::string& out, const command::Solution& s,
                              const std::string* error, bool with_exact,
                              const exact::Result* exact) {
  // With their lengths: no strlen per key and object.
  static const std::string_view kEditKeys[] = {
      "{\"Edit6\":",  ",\"Edit7\":",  ",\"Edit8\":",  ",\"Edit9\":",
      ",\"Edit10\":", ",\"Edit11\":", ",\"Edit12\":", ",\"Edit13\":",
  };
  static const std::string_view kLabelKeys[] = {
      ",\"Label7\":",  ",\"Label8\":",  ",\"Label9\":",  ",\"Label10\":",
      ",\"Label11\":", ",\"Label12\":", ",\"Label13\":", ",\"Label14\":",
      ",\"Label15\":", ",\"Label16\":", ",\"Label17\":",
  };
  spill_.clear();
  const std::string_view separator = Separator();
  // Each number's two texts, made once: the window's for the boxes and the
  // report, "%.17g" for "roots" and "residuals".
  // A conjugate pair's second root (and its residual, the conjugate of the
  // first's) takes the digits of the first.
  for (int b = 0; b < s.block_count; ++b) {
    const command::Block& block = s.blocks[b];
    for (int i = 0; i < block.count; ++i) {
      double numbers[4] = {block.roots[i].Re, block.roots[i].Im, 0, 0};
      if (block.has_residuals) {
        numbers[2] = block.residuals[i].Re;
        numbers[3] = block.residuals[i].Im;
      }
      const int count = block.has_residuals ? 4 : 2;
      for (int n = 0; n < count; ++n) {
        if (i == 0) {
          MakeNumberTexts(numbers[n], separator, texts_[b][i][n]);
          continue;
        }
        const double before = n == 0   ? block.roots[i - 1].Re
                              : n == 1 ? block.roots[i - 1].Im
                              : n == 2 ? block.residuals[i - 1].Re
                                       : block.residuals[i - 1].Im;
        MakeNumberTextsLike(numbers[n], before, texts_[b][i - 1][n], separator, texts_[b][i][n]);
      }
    }
  }
  // The object up to the exact keys goes into one buffer sized for the
  // worst case, then into out with one copy.
  const std::string* captions[17] = {};
  std::size_t bound = 512 + kNumbersBound + EscapedBound(s.answer.size());
  for (int label = 7; label <= 16; ++label) {
    captions[label] = &Constant(command::ShownLabel(s, label), label);
    bound += captions[label]->size();
  }
  for (int b = 0; b < s.block_count; ++b) {
    bound += Constant(s.blocks[b].report_title, kTitleSlot + b).size() + 4;
    // Each root's box text and its report line: two window texts (at most
    // 64 bytes each, some 30 in fact) and their joins, per root.
    bound += kRootsPerBlock * 2 * (2 * sizeof(cli::NumberTexts::window) + 16);
  }
  const char* const message = s.missing ? command::MissingMessage(s.missing) : nullptr;
  if (message) bound += Constant(message, kMessageSlot).size();
  if (error) bound += EscapedBound(error->size());
  // The exact keys, their forms made first to know their size.
  ExactParts parts;
  if (with_exact) {
    if (exact) MakeExactParts(s, *exact, digits, form_texts_, parts);
    bound += 64 + parts.bound;
  }
  // And the last number's over-copy (see PutText).
  bound += 32;
  char* const begin = Room(bound);
  char* p = begin;

  for (int edit = 6; edit <= 13; ++edit) {
    p = Put(p, kEditKeys[edit - 6]);
    const int b = edit < command::kBlocks[1].first_edit ? 0 : 1;
    const int row = edit - command::kBlocks[b].first_edit;
    if (b < s.block_count && row < s.blocks[b].count) {
      // A root box: the real part, and the imaginary part unless it is 0.
      *p++ = '"';
      p = PutText(p, texts_[b][row][0].window, texts_[b][row][0].window_size);
      if (s.blocks[b].roots[row].Im != 0) {
        p = Put(p, command::kImaginaryJoin);
        p = PutText(p, texts_[b][row][1].window, texts_[b][row][1].window_size);
      }
      *p++ = '"';
    } else if (edit == command::kBlocks[0].first_edit) {
      p = PutJsonString(p, s.answer);  // empty but in the constant case
    } else {
      p = Put(p, "\"\"");
    }
  }
  for (int label = 7; label <= 16; ++label) {
    p = Put(p, kLabelKeys[label - 7]);
    p = Put(p, captions[label]->data(), captions[label]->size());
  }
  p = Put(p, kLabelKeys[control::kReport - 7]);
  p = PutReport(p, s);

  p = Put(p, ",\"message\":");
  if (message) {
    const std::string& json = Constant(message, kMessageSlot);
    p = Put(p, json.data(), json.size());
  } else {
    p = Put(p, "null");
  }
  p = Put(p, ",\"focus\":");
  if (s.missing) {
    p = Put(p, "\"Edit");
    *p++ = static_cast<char>('0' + s.missing);
    *p++ = '"';
  } else {
    p = Put(p, "null");
  }
  p = Put(p, ",\"error\":");
  p = error ? PutJsonString(p, *error) : Put(p, "null");

  p = Put(p, ",\"roots\":[");
  for (int b = 0; b < s.block_count; ++b) {
    if (b) *p++ = ',';
    *p++ = '[';
    const command::Block& block = s.blocks[b];
    for (int k = 0; k < block.count; ++k) {
      if (k) *p++ = ',';
      *p++ = '[';
      *p++ = '"';
      p = PutText(p, texts_[b][k][0].exact, texts_[b][k][0].exact_size);
      p = Put(p, "\",\"");
      p = PutText(p, texts_[b][k][1].exact, texts_[b][k][1].exact_size);
      *p++ = '"';
      *p++ = ']';
    }
    *p++ = ']';
  }
  *p++ = ']';
  p = PutMachineKeys(p, s, texts_.data());
  if (with_exact) p = PutExactKeys(p, s, exact, parts);
  *p++ = '}';
  out.append(begin, p);
}

std::string WindowJson(const command::Solution& solution, const std::optional<std::string>& error) {
  std::string out;
  WindowJsonWriter writer;
  writer.Append(out, solution, error ? &*error : nullptr);
  return out;
}
