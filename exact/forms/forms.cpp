// The forms of a result's roots: the equation factored over the rationals,
// each factor's candidate forms checked against the certified disks, the
// factor described where no candidate passes or none exists.

#include "forms.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include <flint/fmpz_poly_factor.h>

#include "candidates.h"
#include "decimal_forms.h"
#include "decimal_roots.h"
#include "decimal_words.h"
#include "describe.h"
#include "evaluate.h"
#include "ferrari.h"
#include "modular.h"
#include "no_short_form.h"
#include "patterns.h"

namespace exact {
namespace {

using namespace forms;

std::atomic<std::size_t> failures{0};

// The first and the most bits a form is evaluated with: the certified
// disks are a few times 2^-60 of the root wide, so the first usually
// decides.
constexpr slong kCheckPrec = 128;
constexpr slong kMaxEvalPrec = 8192;

// Which disks hold the roots of the factor f: f's own roots isolated in
// ball arithmetic, each meeting exactly one disk. Empty when that was not
// shown within the precision budget.
std::vector<std::size_t> RootsOf(const fmpz_poly_t f, const Source& source, slong max_prec) {
  const slong n = fmpz_poly_degree(f);
  for (slong prec = 128; prec <= max_prec; prec *= 2) {
    AcbPoly g;
    acb_poly_set_fmpz_poly(g.v, f, prec);
    acb_ptr found = _acb_vec_init(n);
    const slong isolated = acb_poly_find_roots(found, g.v, nullptr, 0, prec);
    std::vector<std::size_t> hits;
    bool ok = isolated == n;
    for (slong k = 0; ok && k < n; ++k) {
      std::size_t count = 0, hit = 0;
      for (std::size_t j = 0; j < source.roots.size(); ++j) {
        if (acb_overlaps(found + k, source.roots[j].disk.v)) {
          ++count;
          hit = j;
        }
      }
      ok = count == 1 && std::find(hits.begin(), hits.end(), hit) == hits.end();
      hits.push_back(hit);
    }
    _acb_vec_clear(found, n);
    if (ok) {
      std::sort(hits.begin(), hits.end());
      return hits;
    }
  }
  return {};
}

// Doubles near a ball: its midpoint within 2^-53 of itself (or 2^-1074
// near 0) and its radius exactly (a 30-bit mantissa), or 2^-1000 for a
// smaller one; false past 2^1000, where the test below would not be sound.
bool NearOf(const arb_t x, double& mid, double& rad) {
  const arf_struct* m = arb_midref(x);
  const mag_struct* r = arb_radref(x);
  if (!arf_is_finite(m) || arf_cmpabs_2exp_si(m, 1000) > 0 || !mag_is_finite(r) ||
      mag_cmp_2exp_si(r, 1000) > 0) {
    return false;
  }
  mid = arf_get_d(m, ARF_RND_NEAR);
  rad = mag_cmp_2exp_si(r, -1000) < 0 ? 0x1p-1000 : mag_get_d(r);
  return true;
}

// The doubles of acb z: midpoints and radii of both parts, NaN for a part
// they cannot stand for.
void NearOf(const acb_t z, double (&near)[4]) {
  for (int part = 0; part < 2; ++part) {
    const arb_struct* x = part == 0 ? acb_realref(z) : acb_imagref(z);
    if (!NearOf(x, near[part], near[2 + part])) near[part] = near[2 + part] = std::nan("");
  }
}

// True when two balls, given by such doubles, are certainly apart, with
// room for every rounding; false says nothing (NaN included). Most disks
// are far from a form's value, and Arb's exact comparisons cost more.
bool SurelyApart(double ma, double ra, double mb, double rb) {
  const double slack = (std::fabs(ma) + std::fabs(mb)) * 0x1p-50 + 0x1p-1000;
  return std::fabs(ma - mb) * (1 - 0x1p-50) > (ra + rb) * (1 + 0x1p-50) + slack;
}

// True when the ball `value` certainly lies inside the ball `disk` (so
// they also meet): |midpoint difference| rounded up, plus value's radius,
// within disk's radius. False says nothing. A form's value is mostly a
// ball far narrower than its root's disk, with midpoints agreeing past the
// doubles' bits; a 30-bit bound of their difference decides it at a
// fraction of the cost of Arb's exact sums.
bool PartInside(const arb_t disk, const arb_t value) {
  if (!arf_is_finite(arb_midref(disk)) || !arf_is_finite(arb_midref(value))) return false;
  Arf d;
  arf_sub(d.v, arb_midref(disk), arb_midref(value), 30, ARF_RND_UP);
  Mag bound;
  arf_get_mag(bound.v, d.v);
  mag_add(bound.v, bound.v, arb_radref(value));
  return mag_is_finite(bound.v) && mag_cmp(bound.v, arb_radref(disk)) <= 0;
}

// Whether the ball holds the point x, decided exactly as Arb would (a
// closed ball), without Arb's general comparison of two balls.
bool HoldsPoint(const arb_t ball, const arf_t x) {
  if (!arf_is_finite(arb_midref(ball)) || !arf_is_finite(x) || !mag_is_finite(arb_radref(ball))) {
    Arb point;
    arf_set(arb_midref(point.v), x);
    return arb_contains(ball, point.v);
  }
  Arf d;
  arf_sub(d.v, arb_midref(ball), x, ARF_PREC_EXACT, ARF_RND_DOWN);
  return arf_cmpabs_mag(d.v, arb_radref(ball)) <= 0;
}

}  // namespace

long forms::Locate(const std::string& ascii, const Source& source, slong max_prec) {
  for (slong prec = kCheckPrec; prec <= max_prec; prec *= 2) {
    Acb value;
    if (!Evaluate(ascii, prec, value.v)) return kUndecided;
    long inside = -1;
    std::size_t meets = 0;
    const bool point = mag_is_zero(arb_radref(acb_realref(value.v))) &&
                       mag_is_zero(arb_radref(acb_imagref(value.v)));
    double v[4];
    NearOf(value.v, v);
    for (std::size_t j = 0; j < source.roots.size(); ++j) {
      const SourceRoot& root = source.roots[j];
      const acb_struct* disk = root.disk.v;
      if (!root.near_made) {
        NearOf(disk, root.near);
        root.near_made = true;
      }
      if (SurelyApart(root.near[0], root.near[2], v[0], v[2]) ||
          SurelyApart(root.near[1], root.near[3], v[1], v[3])) {
        continue;  // neither holds nor meets it
      }
      if (point) {
        // A point (an exact value, as a rational form's mostly is) meets
        // a disk exactly when the disk holds it.
        if (!HoldsPoint(acb_realref(disk), arb_midref(acb_realref(value.v))) ||
            !HoldsPoint(acb_imagref(disk), arb_midref(acb_imagref(value.v)))) {
          continue;
        }
        ++meets;
        inside = static_cast<long>(j);
        continue;
      }
      if (PartInside(acb_realref(disk), acb_realref(value.v)) && PartInside(acb_imagref(disk), acb_imagref(value.v))) {
        ++meets;
        inside = static_cast<long>(j);
        continue;
      }
      if (!acb_overlaps(disk, value.v)) continue;
      ++meets;
      if (acb_contains(disk, value.v)) inside = static_cast<long>(j);
    }
    if (inside >= 0 && meets == 1) return inside;
    if (meets == 0) return kOutside;  // wrong at any precision
  }
  return kUndecided;
}

namespace {

// A real root p/q of f has q | a, the leading coefficient, so a·x is an
// integer: the one integer in a·disk, tried exactly. Sets the root's exact
// parts when it is one.
bool RationalRoot(const fmpz_poly_t f, SourceRoot& root) {
  if (!arb_is_zero(acb_imagref(root.disk.v))) return false;
  Arb scaled;
  Z n;
  const fmpz* a = f->coeffs + fmpz_poly_degree(f);
  // Enough bits that the product's rounding stays far below 1: a large
  // root times a long leading coefficient (10^150 · 10^150) still shows
  // its integer, and needs no factoring to be found.
  const arf_struct* mid = arb_midref(acb_realref(root.disk.v));
  const slong magnitude = arf_is_zero(mid) || !arf_is_finite(mid) ? 0 : arf_abs_bound_lt_2exp_si(mid);
  const slong prec = std::clamp<slong>(static_cast<slong>(fmpz_bits(a)) + magnitude + 32, 128, 1 << 16);
  arb_mul_fmpz(scaled.v, acb_realref(root.disk.v), a, prec);
  if (!arb_get_unique_fmpz(n.v, scaled.v)) return false;
  Q x, value;
  fmpq_set_fmpz_frac(x.v, n.v, a);
  bool contained;
  if (fmpz_is_one(fmpq_denref(x.v))) {
    Arf point;
    arf_set_fmpz(point.v, fmpq_numref(x.v));
    contained = HoldsPoint(acb_realref(root.disk.v), point.v);
  } else {
    contained = arb_contains_fmpq(acb_realref(root.disk.v), x.v);
  }
  if (!contained) return false;
  fmpz_poly_evaluate_fmpq(value.v, f, x.v);
  if (!value.IsZero()) return false;
  root.re = x;
  root.im = Q();
  root.re_exact = root.im_exact = true;
  return true;
}

// Whether q's denominator has only the primes 2 and 5.
bool Terminates(const fmpq_t q) {
  if (fmpz_is_one(fmpq_denref(q))) return true;
  Z rest, two(2), five(5);
  fmpz_set(rest.v, fmpq_denref(q));
  fmpz_remove(rest.v, rest.v, two.v);
  fmpz_remove(rest.v, rest.v, five.v);
  return fmpz_is_one(rest.v);
}

// The three renderings of a candidate root: a rational as a number.
Form Render3(const Lin& l, const std::string& separator) {
  Form form;
  form.closed = true;
  form.terminating = true;
  for (const Term& t : l.terms) {
    if (!t.atoms.empty() || !Terminates(t.coef.v)) form.terminating = false;
  }
  const bool rational = l.terms.empty() || (l.terms.size() == 1 && l.terms[0].atoms.empty() &&
                                            !l.terms[0].imag);
  if (rational) {
    const Q q = l.terms.empty() ? Q() : l.terms[0].coef;
    form.SetTexts(RenderRational(q.v, Style::kText, separator), RenderRational(q.v, Style::kAscii, separator),
                  RenderRational(q.v, Style::kLatex, separator));
  } else {
    form.SetTexts(Render(l, Style::kText, separator), Render(l, Style::kAscii, separator),
                  Render(l, Style::kLatex, separator));
  }
  return form;
}

// The factors of p (primitive, degree >= 1) left once the rational roots
// are out: itself when a prime shows it irreducible or its degree is at
// most 2 (the quadratic formula also gives rational roots), else FLINT's
// factors.
std::vector<ZPoly> FactorsOf(const fmpz_poly_t p) {
  std::vector<ZPoly> out;
  if (fmpz_poly_degree(p) <= 2 || ShownIrreducible(p)) {
    out.emplace_back();
    fmpz_poly_set(out.back().v, p);
    return out;
  }
  fmpz_poly_factor_t factors;
  fmpz_poly_factor_init(factors);
  fmpz_poly_factor(factors, p);
  for (slong i = 0; i < factors->num; ++i) {
    out.emplace_back();
    fmpz_poly_set(out.back().v, factors->p + i);
  }
  fmpz_poly_factor_clear(factors);
  return out;
}

// When any of the three texts is too long, all three are cut (each at
// kMaxFormChars code points, if longer) and end in the mark, so that none
// passes for the whole form. A description knows it already and is cut
// when written.
void Cap(Form& form) {
  if (form.Factor() != nullptr) return;
  const auto longer = [](const std::string& s) {
    // Bytes bound the code points from above.
    return s.size() > kMaxFormChars && Length(s) > kMaxFormChars;
  };
  std::string* const texts[3] = {form.Stored(Style::kText), form.Stored(Style::kAscii), form.Stored(Style::kLatex)};
  if (!longer(*texts[0]) && !longer(*texts[1]) && !longer(*texts[2])) return;
  for (int s = 0; s < 3; ++s) CapText(*texts[s], static_cast<Style>(s));
  form.capped = true;
}

// Every root described as a root of the whole equation, no factoring
// needed: one copy of the polynomial for all of them, no text.
std::vector<Form> Described(std::shared_ptr<const DescribedFactor> factor, std::size_t roots) {
  std::vector<Form> out(roots);
  if (roots == 0) return out;
  // Each copy of the pointer is an atomic increment (and its release a
  // decrement): the last root takes this one itself.
  for (std::size_t j = 0; j + 1 < out.size(); ++j) out[j].Describe(factor, j + 1);
  out.back().Describe(std::move(factor), out.size());
  return out;
}

template <class Poly>
std::vector<Form> Described(const Poly& equation, std::size_t roots) {
  return Described(roots == 0 ? nullptr : MakeDescribed(equation), roots);
}

// A quartic shown to have no short form: Ferrari's radicals where the
// equation's size lets them be short and they pass the check against
// source's disks; else the descriptions. The estimate needs the equation
// alone, so the disks are read only for the few equations that pass it.
std::vector<Form> RadicalsOrDescribed(const Result& result, const Source& source,
                                      const std::string& separator) {
  const std::size_t roots = source.roots.empty() ? result.roots.size() : source.roots.size();
  if (roots == 4 && !FerrariSurelyTooLong(source.equation.v) &&
      FerrariLengthEstimate(source.equation.v) <= kFerrariTryChars) {
    std::vector<Form> out(4);
    if (!source.roots.empty()) {
      if (FerrariForms(source, separator, out)) return out;
    } else {
      Source disks;
      if (((ReadFastDisks(result, disks) && disks.roots.size() == 4) || ReadSource(result, disks)) &&
          FerrariForms(disks, separator, out)) {
        return out;
      }
    }
  }
  return Described(source.equation.v, roots);
}

// The most bits a form of the equation is evaluated with.
slong MaxPrec(const Source& source) {
  const slong coefficient_bits = std::labs(fmpz_poly_max_bits(source.equation.v));
  return std::max<slong>(kMaxEvalPrec, 8 * coefficient_bits + 1024);
}

// Every root rational, as the fast path's integer roots mostly are: each
// shown so exactly on these disks and its form checked against them, with
// no factoring and no Newton step. False, with nothing counted, when a
// root is not shown rational here or its form does not locate: the whole
// way then decides (and counts a failure).
bool AllRational(Source& source, const std::string& separator, std::vector<Form>& out) {
  const slong max_prec = MaxPrec(source);
  std::vector<Form> forms(source.roots.size());
  for (std::size_t j = 0; j < forms.size(); ++j) {
    SourceRoot& root = source.roots[j];
    if (!(root.re_exact && root.im_exact) && !RationalRoot(source.equation.v, root)) return false;
    if (!root.im.IsZero()) return false;
    forms[j] = Render3(Rational(root.re), separator);
    if (Locate(*forms[j].Stored(Style::kAscii), source, max_prec) != static_cast<long>(j)) return false;
    Cap(forms[j]);
  }
  out = std::move(forms);
  return true;
}

// Some coefficient is 2^32 or more.
bool PastWord32(const WordPoly& f) {
  for (int k = 0; k < 5; ++k) {
    if (f.hi[k] != 0 || f.lo[k] >> 32 != 0) return true;
  }
  return false;
}

// A quartic in words with coefficients below 2^62 as a FLINT polynomial
// on the stack, to be read only: such a coefficient is its own fmpz (no
// allocation), so the struct needs no clearing.
struct StackPoly {
  bool Set(const WordPoly& f) {
    for (int k = 0; k < 5; ++k) {
      if (f.hi[k] != 0 || f.lo[k] > static_cast<ulong>(COEFF_MAX)) return false;
      const slong v = static_cast<slong>(f.lo[k]);
      coeffs[k] = f.negative[k] ? -v : v;
    }
    if (coeffs[4] == 0) return false;
    v->coeffs = coeffs;
    v->alloc = 5;
    v->length = 5;
    return true;
  }
  fmpz coeffs[5];
  fmpz_poly_t v;
};

// Render3 of a rational, without the linear form around it.
Form RationalForm(const Q& q, const std::string& separator) {
  Form form;
  form.closed = true;
  form.terminating = Terminates(q.v);
  form.SetTexts(RenderRational(q.v, Style::kText, separator), RenderRational(q.v, Style::kAscii, separator),
                RenderRational(q.v, Style::kLatex, separator));
  return form;
}

// The forms of rational roots, each checked to read back as its own root
// and no other. False when one does not.
bool DecimalForms(const std::vector<Q>& roots, const std::string& separator, std::vector<Form>& out) {
  std::vector<Form> forms(roots.size());
  for (std::size_t j = 0; j < forms.size(); ++j) {
    forms[j] = RationalForm(roots[j], separator);
    if (!ShowsRoot(*forms[j].Stored(Style::kAscii), roots, j)) return false;
    Cap(forms[j]);
  }
  out = std::move(forms);
  return true;
}

// Every root real and its own 17-digit rounding, as the exact route's
// integer roots are: that route keeps no disks, and the roots themselves,
// exact, take their place. Each form's value must hold its own root and no
// other. False, with nothing counted, when the roots are not such or a
// form does not pass: the whole way then decides (and counts a failure).
bool AllDecimal(const Result& result, const fmpz_poly_t equation, const std::string& separator,
                std::vector<Form>& out) {
  std::vector<Q> roots;
  return DecimalRoots(result, equation, roots) && DecimalForms(roots, separator, out);
}

// The forms of roots shown exact on the equation's words, when RootsInWords
// shows them: kYes with out set; kUnknown when the words do not decide or
// a form does not read back as its root (the whole way then decides).
// Short integers (most) are written and read back without a FLINT value.
WordAnswer DecimalInWords(const WordRoots& roots, const WordPoly& words, const std::string& separator,
                       std::vector<Form>& out) {
  const WordAnswer shown = RootsInWords(words, roots);
  if (shown != WordAnswer::kYes) return shown;
  bool integers = true;
  for (std::size_t j = 0; j < roots.count; ++j) {
    const WordRational& x = roots.x[j];
    integers = integers && x.q == 1 && x.p > -kShortInteger && x.p < kShortInteger;
  }
  if (!integers) {
    std::vector<Q> exact(roots.count);
    for (std::size_t j = 0; j < roots.count; ++j) fmpq_set_si(exact[j].v, roots.x[j].p, roots.x[j].q);
    return DecimalForms(exact, separator, out) ? WordAnswer::kYes : WordAnswer::kUnknown;
  }
  std::vector<Form> forms(roots.count);
  for (std::size_t j = 0; j < roots.count; ++j) {
    WriteInteger(roots.x[j].p, forms[j]);
    if (!ShowsInteger(*forms[j].Stored(Style::kAscii), roots.x[j].p)) return WordAnswer::kUnknown;
  }
  out = std::move(forms);
  return WordAnswer::kYes;
}

}  // namespace

std::size_t FormCheckFailures() { return failures.load() + FerrariCheckFailures(); }

long RootOfForm(const Result& result, const std::string& ascii) {
  Source source;
  if (!ReadSource(result, source) || source.roots.empty()) return -1;
  const long j = Locate(ascii, source, MaxPrec(source));
  return j >= 0 ? j : -1;
}

std::vector<Form> Forms(const Result& result, const std::string& separator) {
  std::vector<Form> out;
  if (result.status != Status::kCertified) return out;
  // Most typed quartics have no short form, and most have a coefficient
  // past 32 bits, where Ferrari's radicals are not tried (their length
  // estimate refuses such coefficients): read in words, proved by the
  // primes and described with no FLINT integer made.
  // The content of random decimals is nearly always 1 but costs a gcd as
  // long as the proof: the primes read the words before it is divided out,
  // and a few of Stein's steps show it leaves a coefficient past 32 bits.
  WordPoly words;
  bool have_words = false;
  if (result.roots.size() == 4) {
    bool past_word32 = false, not_shown = false;
    if (MayPassWord32(result) && ReadWordsOverOddContent(result, words, past_word32) && past_word32) {
      const ScanVerdict verdict = ScanScaledWords(words);
      if (verdict == ScanVerdict::kShown) return Described(MakeDescribedOverOddContent(words), 4);
      not_shown = verdict == ScanVerdict::kNotShown;  // the primitive's verdict too
    }
    have_words = ReadWordEquation(result, words);
    if (have_words && !not_shown && PastWord32(words) && PatternsShowNoShortForm(words)) return Described(words, 4);
  }
  // Every root real and its own rounding (no short-form proof can hold
  // then), tried on the words: the fast path's integer roots are common,
  // and every other result is told apart by its roots' texts or the
  // rational root test at the cost of a few words. kNo skips the same
  // question asked again in FLINT's integers below.
  WordAnswer decimal = WordAnswer::kUnknown;
  WordRoots decimals;
  bool roundings = false;  // decimals hold them, the words were not read
  if (FromFastPath(result)) {
    decimal = RoundingsInWords(result, decimals);
    if (decimal == WordAnswer::kYes) {
      if (result.roots.size() != 4) have_words = ReadWordEquation(result, words);
      roundings = !have_words;
      decimal = have_words ? DecimalInWords(decimals, words, separator, out) : WordAnswer::kUnknown;
      if (decimal == WordAnswer::kYes) return out;
    }
  }
  // A quartic within 32 bits that the primes show has no short form:
  // Ferrari's radicals are tried for it, but most are refused by their
  // length alone, and those are described from the words as well.
  int scanned = -1;  // the primes' verdict on the words, when asked
  if (have_words && result.roots.size() == 4 && !PastWord32(words)) {
    scanned = PatternsShowNoShortForm(words) ? 1 : 0;
    StackPoly small;
    if (scanned == 1 && small.Set(words) && FerrariSurelyTooLong(small.v)) return Described(words, 4);
  }
  Source source;
  bool equation = false;
  if (roundings) {
    // The exact route keeps no words of its equation: they come from its
    // integer polynomial.
    equation = ReadEquation(result, source);
    if (equation && PolyWords(source.equation.v, words)) {
      decimal = DecimalInWords(decimals, words, separator, out);
      if (decimal == WordAnswer::kYes) return out;
    }
  }
  // Most typed quartics have no short form. A few primes show it from the
  // equation alone; failing them, the fast path's own disks are often
  // narrow enough: then no Newton step is spent on them.
  if (result.roots.size() == 4) {
    equation = equation || ReadEquation(result, source);
    // The words, when read, are this polynomial: their verdict stands.
    if (equation && (scanned >= 0 ? scanned == 1 : PatternsShowNoShortForm(source.equation.v))) {
      return RadicalsOrDescribed(result, source, separator);
    }
  }
  // Every root real and its own rounding, where the words did not decide:
  // the exact route keeps no disks to show them on.
  if (FromFastPath(result) && decimal == WordAnswer::kUnknown && (equation || ReadEquation(result, source)) &&
      AllDecimal(result, source.equation.v, separator, out)) {
    return out;
  }
  if (ReadFastDisks(result, source) && !source.roots.empty()) {
    // Every root rational, some past 17 digits.
    if (AllRational(source, separator, out)) return out;
    if (NoShortForm(source)) return RadicalsOrDescribed(result, source, separator);
  }
  if (!ReadSource(result, source) || source.roots.empty()) return out;
  out.resize(source.roots.size());
  std::vector<char> have(out.size(), 0);
  const slong max_prec = MaxPrec(source);

  if (NoShortForm(source)) return RadicalsOrDescribed(result, source, separator);
  // The rational roots the solve knows exactly: their forms at once, and
  // their factors divided out of what is left to factor.
  ZPoly rest;
  fmpz_poly_set(rest.v, source.equation.v);
  for (std::size_t j = 0; j < out.size(); ++j) {
    SourceRoot& root = source.roots[j];
    if (!(root.re_exact && root.im_exact) && !RationalRoot(source.equation.v, root)) continue;
    if (!root.im.IsZero()) continue;
    Form form = Render3(Rational(root.re), separator);
    const long at = Locate(*form.Stored(Style::kAscii), source, max_prec);
    if (at != static_cast<long>(j)) {
      if (at != kUndecided) failures.fetch_add(1);
      continue;
    }
    out[j] = std::move(form);
    have[j] = 1;
    ZPoly linear, quotient;
    fmpz_poly_set_coeff_fmpz(linear.v, 1, fmpq_denref(root.re.v));
    Z minus;
    fmpz_neg(minus.v, fmpq_numref(root.re.v));
    fmpz_poly_set_coeff_fmpz(linear.v, 0, minus.v);
    while (fmpz_poly_degree(rest.v) >= 1 && fmpz_poly_divides(quotient.v, rest.v, linear.v)) {
      fmpz_poly_swap(rest.v, quotient.v);
    }
  }
  std::vector<ZPoly> factors;
  if (fmpz_poly_degree(rest.v) >= 1) {
    fmpz_poly_primitive_part(rest.v, rest.v);
    factors = FactorsOf(rest.v);
  }
  const bool one_factor = factors.size() == 1 && std::count(have.begin(), have.end(), 0) ==
                                                      fmpz_poly_degree(factors[0].v);
  for (const ZPoly& factor : factors) {
    const fmpz_poly_struct* f = factor.v;
    const slong degree = fmpz_poly_degree(f);
    struct Rendered {
      std::vector<Form> forms;
      std::size_t length = 0;
    };
    std::vector<Rendered> rendered;
    for (const RootSet& set : Candidates(f)) {
      Rendered r;
      bool fits = true;
      for (const Lin& l : set) {
        Form form = Render3(l, separator);
        const std::size_t length = Length(*form.Stored(Style::kText));
        // Radicals of a cubic or quartic are given whole or not at all:
        // a text past its limit (a quartic's is shorter), or an ASCII or
        // LaTeX text that would be cut, gives the description.
        const std::size_t limit = degree == 4 ? kMaxQuarticChars : kMaxFormChars;
        if (degree >= 3 && (length > limit || Length(*form.Stored(Style::kAscii)) > kMaxFormChars ||
                            Length(*form.Stored(Style::kLatex)) > kMaxFormChars)) {
          fits = false;
        }
        r.length = std::max(r.length, length);
        r.forms.push_back(std::move(form));
      }
      if (fits) rendered.push_back(std::move(r));
    }
    std::stable_sort(rendered.begin(), rendered.end(),
                     [](const Rendered& a, const Rendered& b) { return a.length < b.length; });
    bool placed = false;
    for (Rendered& r : rendered) {
      std::vector<long> where;
      bool undecided = false;
      for (const Form& form : r.forms) {
        const long j = Locate(*form.Stored(Style::kAscii), source, max_prec);
        if (j < 0 || have[static_cast<std::size_t>(j)] ||
            std::find(where.begin(), where.end(), j) != where.end()) {
          undecided = j == kUndecided;
          where.clear();
          break;
        }
        where.push_back(j);
      }
      if (where.size() != r.forms.size()) {
        // A form the check cannot decide within its precision is not shown,
        // but it is no wrong form: only those are counted.
        if (!undecided) failures.fetch_add(1);
        continue;
      }
      for (std::size_t k = 0; k < where.size(); ++k) {
        out[static_cast<std::size_t>(where[k])] = std::move(r.forms[k]);
        have[static_cast<std::size_t>(where[k])] = 1;
      }
      placed = true;
      break;
    }
    if (placed) continue;
    if (one_factor && degree == 4 && FerrariForms(source, separator, out)) break;
    // The factor's description, for each of its roots.
    std::vector<std::size_t> roots;
    if (one_factor) {
      for (std::size_t j = 0; j < out.size(); ++j) {
        if (!have[j]) roots.push_back(j);
      }
    } else {
      roots = RootsOf(f, source, max_prec);
    }
    const std::shared_ptr<const DescribedFactor> described = MakeDescribed(f);
    for (std::size_t k = 0; k < roots.size(); ++k) {
      out[roots[k]].Describe(described, k + 1);
      have[roots[k]] = 1;
    }
  }
  for (Form& form : out) Cap(form);
  return out;
}

}  // namespace exact
