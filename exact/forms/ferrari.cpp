// Ferrari's radicals, written in the three styles from the resolvent's
// root z (a Cardano or cos/arccos form of its own) and checked root by
// root against the certified disks.

#include "ferrari.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "candidates.h"
#include "evaluate.h"

namespace exact {
namespace forms {
namespace {

std::atomic<std::size_t> failures{0};

constexpr slong kFirstPrec = 128;
constexpr slong kMaxPrec = 8192;

std::string SqrtText(const std::string& arg, Style style) {
  switch (style) {
    case Style::kText: return "√(" + arg + ")";
    case Style::kAscii: return "sqrt(" + arg + ")";
    case Style::kLatex: return "\\sqrt{" + arg + "}";
  }
  return std::string();
}

// rest + c/√z in one style, appended to out: "2/√(z)", "3/(2√(z))",
// "\frac{3}{2\sqrt{z}}".
void AppendWithFraction(std::string& out, const std::string& rest, const Q& c, const std::string& root_z,
                        Style style) {
  Z n;
  fmpz_abs(n.v, fmpq_numref(c.v));
  const std::string num = NumberText(n.v, style);
  const bool whole = fmpz_is_one(fmpq_denref(c.v));
  out += rest;
  out += c.Sign() < 0 ? " - " : " + ";
  if (style == Style::kLatex) {
    out += "\\frac{";
    out += num;
    out += "}{";
    if (!whole) out += NumberText(fmpq_denref(c.v), style);
    out += root_z;
    out += '}';
    return;
  }
  out += num;
  if (whole) {
    out += '/';
  } else {
    out += "/(";
    out += NumberText(fmpq_denref(c.v), style);
    if (style == Style::kAscii) out += '*';
  }
  out += root_z;
  if (!whole) out += ')';
}

std::string WithFraction(const std::string& rest, const Q& c, const std::string& root_z, Style style) {
  std::string out;
  AppendWithFraction(out, rest, c, root_z, style);
  return out;
}

// Whether a text has more than n code points: never when it has at most
// n bytes.
bool Longer(const std::string& text, std::size_t n) { return text.size() > n && Length(text) > n; }

// The sign of the real value of an ASCII text, 0 when no precision up to
// max_prec decides it.
int SignOf(const std::string& ascii, slong max_prec) {
  for (slong prec = kFirstPrec; prec <= max_prec; prec *= 2) {
    Acb v;
    if (!Evaluate(ascii, prec, v.v)) return 0;
    if (!arb_contains_zero(acb_imagref(v.v))) return 0;  // not real: not ours
    if (arb_is_positive(acb_realref(v.v))) return 1;
    if (arb_is_negative(acb_realref(v.v))) return -1;
  }
  return 0;
}

// The depressed quartic's shift and q, and the resolvent's first root
// z, from which every piece of the four texts is written.
struct Resolvent {
  Q shift, q;
  Lin z, minus_z;
};

// False where Ferrari's radicals are not written: q = 0 (a biquadratic,
// with forms of its own) or no real radicals for z.
bool ResolventRoot(const fmpz_poly_t f, Resolvent& out) {
  std::vector<Q> g;
  Depress(f, out.shift, g);
  const Q &p = g[2], &q = g[1], &r = g[0];
  if (q.IsZero()) return false;  // biquadratic: its own forms
  // The resolvent z³ + 2p z² + (p² - 4r) z - q², depressed by z = t - 2p/3
  // to t³ + P t + Q with P = -p²/3 - 4r and Q = -2p³/27 + 8pr/3 - q².
  // The first root is Cardano's real one, or the cos form with k = 0, the
  // largest of three: positive either way.
  const Q p2 = p * p;
  const Q big_p = -(p2 / Int(3)) - Int(4) * r;
  const Q big_q = Int(-2) * p2 * p / Int(27) + Int(8) * p * r / Int(3) - q * q;
  const std::vector<RootSet> zs = DepressedCubicRoots(Int(-2) * p / Int(3), big_p, big_q, 1);
  if (zs.empty() || zs[0].empty()) return false;
  out.q = q;
  out.z = zs[0][0];
  out.minus_z = Sum(Scale(out.z, Int(-1)), Rational(Int(-2) * p));
  return true;
}

struct Pieces {
  std::string root_z, minus, plus, shift;
};

// The pieces of one style: √z, the real radicand's -z - 2p and (once the
// length has passed) the imaginary one's z + 2p, the shift.
Pieces PiecesOf(const Resolvent& res, const Lin* plus_z, Style st, const std::string& separator) {
  Pieces out;
  out.root_z = SqrtText(Render(res.z, st, separator), st);
  out.minus = Render(res.minus_z, st, separator);
  if (plus_z != nullptr) out.plus = Render(*plus_z, st, separator);
  if (!res.shift.IsZero()) out.shift = Render(Rational(res.shift), st, separator) + " + ";
  return out;
}

// The roots (s√z ± √R)/2 (t = 0: +, 1: -) of one style.
std::string RootText(const Pieces& in, Style st, int s, bool imag, int t, const Q& c) {
  const bool latex = st == Style::kLatex;
  std::string out;
  out.reserve(in.shift.size() + 2 * in.root_z.size() + (imag ? in.plus : in.minus).size() + 64);
  out += in.shift;
  out += latex ? "\\frac{" : "(";
  if (s < 0) out += '-';
  out += in.root_z;
  out += t == 0 ? " + " : " - ";
  if (imag) out += st == Style::kAscii ? "i*" : "i";
  out += st == Style::kText ? "√(" : st == Style::kAscii ? "sqrt(" : "\\sqrt{";
  if (imag) {
    AppendWithFraction(out, in.plus, -c, in.root_z, st);
  } else {
    AppendWithFraction(out, in.minus, c, in.root_z, st);
  }
  out += latex ? "}}{2}" : "))/2";
  return out;
}

}  // namespace

std::size_t FerrariCheckFailures() { return failures.load(); }

std::size_t FerrariFirstRootChars(const fmpz_poly_t f) {
  if (fmpz_poly_degree(f) != 4) return 0;
  Resolvent res;
  if (!ResolventRoot(f, res)) return 0;
  const Pieces text = PiecesOf(res, nullptr, Style::kText, ".");
  return Length(RootText(text, Style::kText, 1, false, 0, Int(-2) * res.q));
}

bool FerrariForms(const Source& source, const std::string& separator, std::vector<Form>& out) {
  const fmpz_poly_struct* f = source.equation.v;
  if (fmpz_poly_degree(f) != 4 || source.roots.size() != 4) return false;
  if (FerrariSurelyTooLong(f) || FerrariLengthEstimate(f) > kFerrariTryChars) return false;
  Resolvent res;
  if (!ResolventRoot(f, res)) return false;
  const Q& q = res.q;
  const slong bits = std::labs(fmpz_poly_max_bits(f));
  const slong max_prec = std::max<slong>(kMaxPrec, 8 * bits + 1024);

  // For s = ±1 the radicand -z - 2p - 2sq/√z, or z + 2p + 2sq/√z under i
  // when that is the positive one. Each piece is rendered once per style,
  // the Unicode text first: most forms that pass the estimate are still too
  // long, which that text shows before any evaluation.
  Pieces text = PiecesOf(res, nullptr, Style::kText, separator);
  // The roots for s = -1 are at least one code point longer than this
  // text (FerrariSurelyTooLong tells why), so it must stay below the
  // length.
  if (Longer(RootText(text, Style::kText, 1, false, 0, Int(-2) * q), kMaxQuarticChars - 1)) return false;
  const Lin plus_z = Scale(res.minus_z, Int(-1));
  text.plus = Render(plus_z, Style::kText, separator);
  const Pieces ascii = PiecesOf(res, &plus_z, Style::kAscii, separator),
               latex = PiecesOf(res, &plus_z, Style::kLatex, separator);
  std::string texts[4][3];
  for (int si = 0; si < 2; ++si) {
    const int s = si == 0 ? 1 : -1;
    const Q c = Int(-2 * s) * q;
    const std::string real_radicand = WithFraction(ascii.minus, c, ascii.root_z, Style::kAscii);
    const int sign = SignOf(real_radicand, max_prec);
    if (sign == 0) return false;
    for (int t = 0; t < 2; ++t) {
      texts[2 * si + t][0] = RootText(text, Style::kText, s, sign < 0, t, c);
      texts[2 * si + t][1] = RootText(ascii, Style::kAscii, s, sign < 0, t, c);
      texts[2 * si + t][2] = RootText(latex, Style::kLatex, s, sign < 0, t, c);
    }
  }
  for (const auto& form : texts) {
    if (Longer(form[0], kMaxQuarticChars) || Longer(form[1], kMaxFormChars) ||
        Longer(form[2], kMaxFormChars)) {
      return false;
    }
  }
  std::vector<long> where;
  for (const auto& form : texts) {
    const long j = Locate(form[1], source, max_prec);
    if (j < 0 || std::find(where.begin(), where.end(), j) != where.end()) {
      if (j != kUndecided) failures.fetch_add(1);  // a wrong form, not an undecided one
      return false;
    }
    where.push_back(j);
  }
  out.assign(4, Form());
  for (std::size_t k = 0; k < 4; ++k) {
    Form& form = out[static_cast<std::size_t>(where[k])];
    form.SetTexts(texts[k][0], texts[k][1], texts[k][2]);
    form.closed = true;
  }
  return true;
}

}  // namespace forms
}  // namespace exact
