/*
 * Derives from the coefficient texts what a result may claim and returns each mismatch as a
 * sentence. CheckCertificate settles degree and status first; a certified result with no mismatch
 * so far goes on to CheckRoots, which splits the integer polynomial into squarefree factors, turns
 * the enclosure texts into rational boxes and compares roots, multiplicities and printed digits
 * with them. Both append to the same failures list, so one run can report several mismatches.
 */
#include "check_certificate.h"

#include "isolate.h"
#include "read_number.h"
#include "rounding.h"
#include "values.h"

namespace exact_check {
namespace {

// Enough for roots some 10^-3000 apart; a certified result never needs
// more than the solver's own ceiling.
constexpr long kMaxPrec = 1L << 16;

std::string RootName(std::size_t i) { return "root " + std::to_string(i + 1) + ": "; }

// An enclosure's texts as the exact interval [mid - rad, mid + rad].
bool ReadEnclosure(const exact::Enclosure& e, Interval& out) {
  Fmpq mid, rad;
  // A negative radius is refused because it would put lo above hi; a mid of 1.5 with a rad of 0.25
  // gives [1.25, 1.75].
  if (!ReadWritten(e.mid, mid.v) || !ReadWritten(e.rad, rad.v) || fmpq_sgn(rad.v) < 0) {
    return false;
  }
  fmpq_sub(out.lo.v, mid.v, rad.v);
  fmpq_add(out.hi.v, mid.v, rad.v);
  return true;
}

bool IsSegment(const Box& box) {
  return fmpq_equal(box.re.lo.v, box.re.hi.v) || fmpq_equal(box.im.lo.v, box.im.hi.v);
}

// Strict comparisons, since the intervals are closed: [0, 1] and [1, 2] share the point 1 and so
// are not apart.
bool Apart(const Interval& a, const Interval& b) {
  return fmpq_cmp(a.hi.v, b.lo.v) < 0 || fmpq_cmp(b.hi.v, a.lo.v) < 0;
}

// The checks of a certified result of degree >= 1 with integer polynomial f.
void CheckRoots(const fmpz_poly_t f, const exact::Result& result,
                std::vector<std::string>& failures) {
  SquarefreeFactors factors;
  fmpz_poly_factor_squarefree(factors.v, f);
  // The factors share no root and repeat none, so their degrees add up to the number of distinct
  // roots: (x^2 - 1)^2 is one factor of degree 2 with exponent 2, giving 2.
  slong distinct = 0;
  for (slong k = 0; k < factors.v->num; ++k) distinct += fmpz_poly_degree(factors.v->p + k);
  const std::size_t n = result.roots.size();
  if (static_cast<slong>(n) != distinct) {
    failures.push_back(std::to_string(n) + " roots listed, the squarefree part has " +
                       std::to_string(distinct));
  }

  // Both vectors keep the index of result.roots; a root whose texts do not parse keeps its slot,
  // and readable makes the later loops skip it.
  std::vector<Box> boxes(n);
  std::vector<bool> readable(n, true);
  int total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const exact::ExactRoot& root = result.roots[i];
    // Added before the loop can skip the root, so an unreadable box does not also upset the sum
    // compared with the degree.
    total += root.multiplicity;
    if (!root.certified) failures.push_back(RootName(i) + "not certified in a certified result");
    if (!ReadEnclosure(exact::EnclosureOf(result, i, false), boxes[i].re) ||
        !ReadEnclosure(exact::EnclosureOf(result, i, true), boxes[i].im)) {
      failures.push_back(RootName(i) + "an enclosure text that is no decimal");
      readable[i] = false;
      continue;
    }
    // The digits printed.
    const std::string re = CheckRounding(root.re17, 17, boxes[i].re);
    if (!re.empty()) {
      failures.push_back(RootName(i) + "real part " + exact::ToText(root.re17) + ": " + re);
    }
    // A real root does not go through CheckRounding, which accepts a printed 0 only for an
    // enclosure of exactly {0}; here [-1/8, 1/8] passes and [0, 1/8] does not.
    if (root.im17.digits == "0") {
      // Real: the box is its own mirror image, so its one root is too.
      Fmpq mirror;
      fmpq_neg(mirror.v, boxes[i].im.hi.v);
      if (root.im17.negative || root.im17.exponent != 0 ||
          !fmpq_equal(mirror.v, boxes[i].im.lo.v)) {
        failures.push_back(RootName(i) + "called real, its box not symmetric about the axis");
      }
    } else {
      const std::string im = CheckRounding(root.im17, 17, boxes[i].im);
      if (!im.empty()) {
        failures.push_back(RootName(i) + "imaginary part " + exact::ToText(root.im17) + ": " + im);
      }
    }
  }

  // The root inside each box, and the factor it belongs to: exactly on a
  // segment, by Arb's validated disks in a wide box.
  const std::vector<Holding> wide = RootsInWideBoxes(factors.v, boxes, kMaxPrec);
  for (std::size_t i = 0; i < n; ++i) {
    if (!readable[i]) continue;
    long found = 0;
    long factor = -1;
    if (IsSegment(boxes[i])) {
      for (slong k = 0; k < factors.v->num; ++k) {
        const long count = RootsOnSegment(factors.v->p + k, boxes[i]);
        // When the counts total one, a single factor supplied it, and this is the index whose
        // exponent is compared below.
        if (count > 0) factor = k;
        found += count;
      }
    } else {
      found = wide[i].roots;
      factor = wide[i].factor;
    }
    if (found < 0) {
      failures.push_back(RootName(i) + "precision does not decide which roots its box holds");
    } else if (found != 1) {
      failures.push_back(RootName(i) + "its box holds " + std::to_string(found) + " roots");
    } else if (factors.v->exp[factor] != result.roots[i].multiplicity) {
      failures.push_back(RootName(i) + "multiplicity " +
                         std::to_string(result.roots[i].multiplicity) + ", its factor's is " +
                         std::to_string(factors.v->exp[factor]));
    }
  }
  if (total != result.degree) {
    failures.push_back("multiplicities add up to " + std::to_string(total) + ", not the degree " +
                       std::to_string(result.degree));
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!readable[i] || !readable[j]) continue;
      // Rectangles are disjoint once they separate along one axis: boxes around 1 + 2i and 1 - 2i
      // may share their real side.
      if (!Apart(boxes[i].re, boxes[j].re) && !Apart(boxes[i].im, boxes[j].im)) {
        failures.push_back("the boxes of roots " + std::to_string(i + 1) + " and " +
                           std::to_string(j + 1) + " meet");
      }
    }
  }
}

}  // namespace

std::vector<std::string> CheckCertificate(const std::array<std::string, 5>& texts,
                                          const std::string& separator,
                                          const exact::Result& result) {
  std::vector<std::string> failures;
  std::array<Fmpq, 5> a;
  bool numbers = true;
  // Stops at the first text that is no number. The degree search is then skipped and degree stays
  // -1, so numbers has to be tested before a negative degree is taken to mean five zeros.
  for (int i = 0; i < 5 && numbers; ++i) numbers = ReadCoefficient(texts[i], separator, a[i].v);
  int degree = -1;
  // texts[0] belongs to x^4, so the first non-zero coefficient gives the degree: 0, 0, 1, 0, -4
  // stops at i = 2 with degree 2.
  for (int i = 0; i < 5 && numbers && degree < 0; ++i) {
    if (!fmpq_is_zero(a[i].v)) degree = 4 - i;
  }
  const bool no_roots = result.roots.empty();
  if (!numbers || degree == 0) {
    if (result.status != exact::Status::kNone || !no_roots) {
      failures.push_back(numbers ? "a non-zero constant not kNone with no roots"
                                 : "a text that is no number not kNone with no roots");
    }
    return failures;
  }
  if (degree < 0) {
    if (result.status != exact::Status::kAll || !no_roots) {
      failures.push_back("five zeros not kAll with no roots");
    }
    return failures;
  }
  if (result.degree != degree) {
    failures.push_back("degree " + std::to_string(result.degree) + ", the texts' is " +
                       std::to_string(degree));
  }
  if (result.status == exact::Status::kAll || result.status == exact::Status::kNone) {
    failures.push_back("an equation of degree " + std::to_string(degree) + " called kAll or kNone");
  }
  if (result.too_large && (result.status != exact::Status::kUncertified || !no_roots)) {
    failures.push_back("too large, yet not kUncertified with no roots");
  }
  if (result.status != exact::Status::kCertified || !failures.empty()) return failures;

  // The integer polynomial: the rationals over their common denominator.
  FmpqPoly q;
  for (int i = 0; i < 5; ++i) fmpq_poly_set_coeff_fmpq(q.v, 4 - i, a[i].v);
  FmpzPoly f;
  // Dropping the common denominator only scales by a non-zero constant, which changes neither
  // roots nor multiplicities: x^2/2 - 1/3 is (3x^2 - 2)/6 and becomes 3x^2 - 2.
  fmpq_poly_get_numerator(f.v, q.v);
  CheckRoots(f.v, result, failures);
  return failures;
}

}  // namespace exact_check
