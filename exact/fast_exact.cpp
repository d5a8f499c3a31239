// The exact route in turn: the squarefree split, the rational roots of
// each factor, the rest by radicals, then the order and the 17-digit
// parts, the precision of the radicals doubled until both are decided.

#include <cmath>
#include <memory>
#include <utility>

#include <flint/nmod_poly.h>

#include "fast_exact.h"
#include "fast_path.h"

namespace exact {
namespace detail {
namespace fast {
namespace {

// The most precision the radicals are worked at: parts that do not round
// by then (a part next to a tie, a real part near 0, clusters 1e-150 wide)
// are the Arb path's to decide, as is anything the Arb path itself might
// leave unproved under the default budget.
constexpr slong kMaxRadicalPrec = 1024;

// a < b (-1), a > b (1), a == b exactly (0), or undecided (2): two balls
// that overlap do not tell.
int Compare(const Part& a, const Part& b) {
  if (a.is_exact && b.is_exact) return fmpq_cmp(a.value, b.value) < 0 ? -1 : fmpq_cmp(a.value, b.value) > 0;
  if (arb_overlaps(a.ball, b.ball)) return 2;
  return arf_cmp(arb_midref(a.ball), arb_midref(b.ball)) < 0 ? -1 : 1;
}

// Real roots ascending, then the pairs by real part, equal real parts by
// the imaginary part; an exact part's ball is only kExactBallPrec bits,
// so above that it is set afresh at prec before the comparisons (below,
// the ball it has is the finer one). False when some comparison is
// undecided.
bool Order(std::vector<Piece>& pieces, slong prec, std::vector<std::size_t>& order) {
  for (Piece& piece : pieces) {
    for (Part* part : {&piece.parts.re, &piece.parts.im}) {
      if (part->is_exact && prec > kExactBallPrec) arb_set_fmpq(part->ball, part->value, prec);
    }
  }
  bool decided = true;
  const auto less = [&](const Piece& a, const Piece& b) {
    const bool a_real = a.kind == Kind::kReal, b_real = b.kind == Kind::kReal;
    if (a_real != b_real) return a_real;
    int c = Compare(a.parts.re, b.parts.re);
    if (c == 0 && !a_real) c = Compare(a.parts.im, b.parts.im);
    if (c == 2 || c == 0) decided = false;  // distinct roots compare unequal
    return c < 0;
  };
  order.resize(pieces.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (std::size_t i = 1; i < order.size(); ++i) {
    for (std::size_t j = i; j > 0 && less(pieces[order[j]], pieces[order[j - 1]]); --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
  // A full comparison of neighbours, so that nothing rests on a pair the
  // insertion did not compare.
  for (std::size_t i = 1; i < order.size() && decided; ++i) less(pieces[order[i - 1]], pieces[order[i]]);
  return decided;
}

// True when f is shown squarefree: modulo a prime of 63 bits that does
// not divide its leading coefficient, f and f' have no common factor. The
// exact gcd of long coefficients costs far more.
bool SquarefreeModuloPrime(const fmpz_poly_t f) {
  static const ulong prime = n_nextprime(UWORD(1) << 62, 1);
  const slong d = fmpz_poly_degree(f);
  if (fmpz_fdiv_ui(f->coeffs + d, prime) == 0) return false;
  nmod_poly_t a, b, g;
  nmod_poly_init(a, prime);
  nmod_poly_init(b, prime);
  nmod_poly_init(g, prime);
  fmpz_poly_get_nmod_poly(a, f);
  nmod_poly_derivative(b, a);
  nmod_poly_gcd(g, a, b);
  const bool squarefree = nmod_poly_degree(g) == 0;
  nmod_poly_clear(g);
  nmod_poly_clear(b);
  nmod_poly_clear(a);
  return squarefree;
}

// A part's 17-digit rounding by the double-double test first, which costs
// a few products against the exact test's division: the ball lies within
// hi + lo +- (rad + 2^-104 |hi|), hi its midpoint and lo the rest, each
// rounded to nearest (the rest within 2^-106 |hi| then). An exact part
// takes it too, on its ball of kExactBallPrec bits or, above that, of the
// prec bits Order set (either holds the exact value): the test refuses
// every interval within 10^-12 units of a tie, so an exact tie always
// reaches the exact test, and what the test decides is the rounding of
// every point of the ball. What it does not decide takes the exact test.
bool RoundPart(const Part& part, Decimal& out) {
  if (arf_is_finite(arb_midref(part.ball)) && mag_is_finite(arb_radref(part.ball))) {
    const double hi = arf_get_d(arb_midref(part.ball), ARF_RND_NEAR);
    // Clear of subnormal rests, where the rounding errs by more.
    if (std::isfinite(hi) && std::fabs(hi) >= 0x1p-900) {
      Arf high, rest;
      arf_set_d(high, hi);
      arf_sub(rest, arb_midref(part.ball), high, ARF_PREC_EXACT, ARF_RND_DOWN);
      const DD mid = {hi, arf_get_d(rest, ARF_RND_NEAR)};
      // mag_get_d bounds the radius above; the sum's rounding is covered.
      const double rad = (mag_get_d(arb_radref(part.ball)) + 0x1p-104 * std::fabs(hi)) * (1 + 0x1p-50);
      if (std::isfinite(rad) && RoundInterval17(mid, rad, out)) return true;
    }
  }
  return part.Round(kDigits, out);
}


// The route on f with its roots at zero divided out (zeros of them),
// typed_degree that of the texts; may_have: f passed MayHaveRationalRoot.
bool SolveWithoutZeros(Poly& f, slong zeros, int typed_degree, bool may_have,
                       const std::array<std::string, 5>& texts, const std::string& separator,
                       const Budget& budget, Result& result) {
  std::vector<Piece> pieces;
  if (zeros > 0) pieces.push_back(ZeroPiece(static_cast<int>(zeros)));
  // The squarefree factors, each with its multiplicity: most equations
  // have none but themselves, which the gcd with the derivative shows.
  std::vector<std::pair<Poly, int>> factors;
  bool whole = false;  // f is its only factor, as tested above
  if (fmpz_poly_degree(f) >= 1) {
    if (SquarefreeModuloPrime(f)) {
      whole = true;
      factors.emplace_back(std::move(f), 1);
    } else {
      Factors split;
      fmpz_poly_factor_squarefree(split.v, f);
      for (slong i = 0; i < split->num; ++i) {
        Poly g;
        fmpz_poly_set(g, split->p + i);
        factors.emplace_back(std::move(g), static_cast<int>(split->exp[i]));
      }
    }
  }
  std::vector<std::pair<Poly, int>> rests;
  for (auto& [g, multiplicity] : factors) {
    // A quartic even about its centre goes to the radicals whole: they
    // give its rational roots exactly too (square roots of squares), where
    // the search for them would be spent on seeds that cannot part its
    // roots, (x - a)^4 - 10^-40 among them.
    if (EvenAfterShift(g)) {
      rests.emplace_back(std::move(g), multiplicity);
      continue;
    }
    TakeRationalRoots(g, multiplicity, pieces, whole && may_have);
    const slong d = fmpz_poly_degree(g);
    if (d == 1 || d == 3) return false;
    // A quartic rest with a pair +-b i is two quadratics; otherwise it
    // must be even about its centre. The test modulo small primes turns
    // most quartics without such a pair away before the exact gcd.
    Poly q, r;
    if (d == 4 && MayHaveImaginaryPair(g) && SplitImaginaryPair(g, q, r)) {
      rests.emplace_back(std::move(q), multiplicity);
      rests.emplace_back(std::move(r), multiplicity);
    } else if (d >= 2) {
      rests.emplace_back(std::move(g), multiplicity);
    }
  }
  const std::size_t exact = pieces.size();
  Ordered ordered;
  for (slong prec = 128;; prec *= 2) {
    if (prec > kMaxRadicalPrec) return false;
    pieces.resize(exact);
    bool again = false;
    for (const auto& [g, multiplicity] : rests) {
      const Radical r = RadicalRoots(g, multiplicity, prec, pieces);
      if (r == Radical::kNotOfThisShape) return false;
      again = again || r == Radical::kNeedsPrecision;
    }
    if (again) continue;
    const Finished finished = Finish(pieces, prec, ordered);
    if (finished == Finished::kNo) return false;
    if (finished == Finished::kDone) break;
  }
  Publish(Route::kExact, pieces, ordered, typed_degree, texts, separator, budget, result);
  return true;
}


}  // namespace

bool ExactSolve(const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
                Result& result) {
  std::array<DecimalNumber, 5> numbers;
  if (!ReadDecimals(texts, separator, numbers)) return false;
  // What the route cannot take, told cheaply from the digits before the
  // long coefficients are built: a cubic without a rational root, and a
  // quartic without one that is not even about its centre (it is then
  // squarefree, as the square of a quadratic is even there, and
  // irreducible or two quadratics) and has no pair +-b i. The residues are
  // of a multiple of the polynomial (its content not divided out), the
  // roots at zero split off.
  ulong residues[5];
  DecimalResidues(numbers, residues);
  slong typed = 4;
  while (numbers[static_cast<std::size_t>(4 - typed)].digits.empty()) --typed;
  slong zeros = 0;
  while (numbers[static_cast<std::size_t>(4 - zeros)].digits.empty()) ++zeros;
  ulong shifted[5] = {0, 0, 0, 0, 0};
  for (slong i = zeros; i <= typed; ++i) shifted[i - zeros] = residues[i];
  const slong rest = typed - zeros;
  const bool may_have = rest >= 3 && MayHaveRationalRoot(shifted, rest);
  if (rest >= 3 && !may_have && (rest == 3 || (!MayBeEvenAfterShift(shifted) && !MayHaveImaginaryPair(shifted)))) {
    return false;
  }
  Poly f;
  BuildPolynomial(numbers, f);
  const int typed_degree = static_cast<int>(fmpz_poly_degree(f));
  fmpz_poly_shift_right(f, f, zeros);
  return SolveWithoutZeros(f, zeros, typed_degree, may_have, texts, separator, budget, result);
}

bool ExactSolve(Poly& f, const std::array<std::string, 5>& texts, const std::string& separator,
                const Budget& budget, Result& result) {
  const int typed_degree = static_cast<int>(fmpz_poly_degree(f));
  slong zeros = 0;
  while (fmpz_is_zero(f->coeffs + zeros)) ++zeros;
  fmpz_poly_shift_right(f, f, zeros);
  // The same screen as above, on the polynomial already read.
  const slong rest = fmpz_poly_degree(f);
  const bool may_have = rest >= 3 && MayHaveRationalRoot(f);
  if (rest >= 3 && !may_have && (rest == 3 || (!MayBeEvenAfterShift(f) && !MayHaveImaginaryPair(f)))) {
    return false;
  }
  return SolveWithoutZeros(f, zeros, typed_degree, may_have, texts, separator, budget, result);
}

Finished Finish(std::vector<Piece>& pieces, slong prec, Ordered& out) {
  std::vector<std::size_t>& order = out.order;
  if (!Order(pieces, prec, order)) return Finished::kMorePrecision;
  out.re17.assign(pieces.size(), Decimal());
  out.im17.assign(pieces.size(), Decimal());
  // A ball less than 50 bits accurate is longer than the step between
  // 17-digit decimals about it (10^-16 of it at most) and cannot round:
  // more precision, without the exact test.
  const auto coarse = [](const Part& part) { return !part.is_exact && arb_rel_accuracy_bits(part.ball) < 50; };
  for (const Piece& piece : pieces) {
    if (coarse(piece.parts.re) || (piece.kind != Kind::kReal && coarse(piece.parts.im))) {
      return Finished::kMorePrecision;
    }
  }
  for (std::size_t j = 0; j < order.size(); ++j) {
    const Piece& piece = pieces[order[j]];
    if (!RoundPart(piece.parts.re, out.re17[j]) ||
        (piece.kind != Kind::kReal && !RoundPart(piece.parts.im, out.im17[j]))) {
      return Finished::kMorePrecision;
    }
  }
  // Two pairs whose real parts differ but round alike: the Arb path may
  // order them by the imaginary part, as if they were equal.
  for (std::size_t j = 1; j < order.size(); ++j) {
    const Piece& a = pieces[order[j - 1]];
    const Piece& b = pieces[order[j]];
    if (a.kind != Kind::kReal && b.kind != Kind::kReal && SameDecimal(out.re17[j - 1], out.re17[j]) &&
        !(a.parts.re.is_exact && b.parts.re.is_exact)) {
      return Finished::kNo;
    }
  }
  return Finished::kDone;
}

void Publish(Route route, const std::vector<Piece>& pieces, const Ordered& ordered, int typed_degree,
             const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
             Result& result) {
  auto origin = StartResult(route, texts, separator, budget, typed_degree, result);
  for (std::size_t j = 0; j < ordered.order.size(); ++j) {
    const Piece& piece = pieces[ordered.order[j]];
    for (int m = 0; m < (piece.kind == Kind::kReal ? 1 : 2); ++m) {
      ExactRoot root;
      root.re17 = ordered.re17[j];
      root.im17 = ordered.im17[j];
      if (m == 1) root.im17.negative = true;
      root.multiplicity = piece.multiplicity;
      root.certified = true;
      origin->re17.push_back(root.re17);
      origin->im17.push_back(root.im17);
      result.roots.push_back(std::move(root));
    }
  }
  auto state = std::make_shared<State>();
  state->fast = std::move(origin);
  result.state = std::move(state);
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
