// The length of Ferrari's first root text, (√z + √(-z - 2p - 2q/√z))/2
// after the shift, in Unicode code points, told in 128-bit words from the
// coefficients: the same numbers Render would write (the depressed
// quartic's, the resolvent's, the radicands' after their square and cube
// factors are taken out), counted instead of written. Most small-integer
// quartics without shorter forms have radicals just past the length a
// quartic's form may have, so only the exact count refuses them; it is
// exact wherever it answers, and answers 0 (nothing known) where a value
// passes 127 bits or a factor is not decided by the primes tried.

#include "ferrari.h"

#include "word_split.h"

namespace exact {
namespace forms {
namespace {

__extension__ typedef __int128 i128;

// Coefficients within 2^12: the depressed quartic's numerators below stay
// far inside 127 bits (|Np| < 2^28, |Nq| < 2^40, |Nr| < 2^57), and every
// prime of the lead is below 2^14, the bound past which SplitPower stops
// dividing and factors the rest (see "The same split" below).
constexpr slong kWordCoefficient = 1 << 12;

// Without a branch: the signs here are the quartic's own, a coin toss from
// one call to the next. The mask is all ones for x < 0, and (x ^ mask) -
// mask is then -x modulo 2^128.
u128 Abs(i128 x) {
  const u128 mask = static_cast<u128>(x >> 127);
  return (static_cast<u128>(x) ^ mask) - mask;
}

// One remainder, then Stein's binary steps (shifts and subtractions). Most
// gcds here pair a numerator with a small denominator (12a², 4a³, ...):
// the remainder brings the pair down to the denominator's size at once.
unsigned long long Gcd64(unsigned long long x, unsigned long long y) {
  if (x == 0) return y;
  if (y == 0) return x;
  // The larger reduced by the smaller: which is which is a coin toss for a
  // numerator against its denominator, so chosen without a branch.
  const unsigned long long small = x < y ? x : y;
  y = (x < y ? y : x) % small;
  x = small;
  if (y == 0) return x;
  const int shift = __builtin_ctzll(x | y);
  x >>= __builtin_ctzll(x);
  do {
    // The smaller and the larger chosen by conditional moves: which of the
    // pair is larger is a coin toss at every step, and a branch on it would
    // be mispredicted half the time.
    y >>= __builtin_ctzll(y);
    const unsigned long long low = x < y ? x : y, high = x < y ? y : x;
    x = low;
    y = high - low;
  } while (y != 0);
  return x << shift;
}

// Euclid's steps, in one word as soon as both fit (most values here do).
u128 Gcd(u128 a, u128 b) {
  while ((a >> 64) != 0 || (b >> 64) != 0) {
    if (b == 0) return a;
    const u128 r = a % b;
    a = b;
    b = r;
  }
  return Gcd64(static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
}

constexpr long long kMinWord = -0x7fffffffffffffffLL - 1;

bool FitsWord(i128 x) { return x == static_cast<long long>(x); }

// a/b (exact or truncated) for b > 0, in one word where both fit.
i128 Quot(i128 a, i128 b) {
  if (FitsWord(a) && FitsWord(b)) return static_cast<long long>(a) / static_cast<long long>(b);
  return a / b;
}

// A rational in lowest terms with d > 0.
struct Rat {
  i128 n = 0, d = 1;
};

// Products and sums that remember an overflow past 127 bits: the count is
// then unknown.
struct Words {
  bool ok = true;

  i128 Mul(i128 a, i128 b) {
    // Two words' product always fits: one multiplication, no test.
    if (FitsWord(a) && FitsWord(b)) return static_cast<i128>(static_cast<long long>(a)) * static_cast<long long>(b);
    i128 r = 0;
    if (__builtin_mul_overflow(a, b, &r)) ok = false;
    return ok ? r : 0;
  }
  i128 Add(i128 a, i128 b) {
    i128 r = 0;
    if (__builtin_add_overflow(a, b, &r)) ok = false;
    return ok ? r : 0;
  }
  // n/d reduced, d ≠ 0.
  Rat Make(i128 n, i128 d) {
    // In one word where both fit (and neither is -2^63, whose negation
    // does not), as nearly all values here do.
    if (FitsWord(n) && FitsWord(d) && n != kMinWord && d != kMinWord) {
      // d's sign moved to n without a branch: a negative lead gives a
      // negative 4a³ or 4a, a coin toss from one quartic to the next. The
      // mask is all ones for d < 0, and (v ^ mask) - mask is then -v.
      const auto mask = static_cast<unsigned long long>(static_cast<long long>(d) >> 63);
      const auto x = static_cast<long long>((static_cast<unsigned long long>(n) ^ mask) - mask);
      const auto y = static_cast<long long>((static_cast<unsigned long long>(d) ^ mask) - mask);
      const auto g = static_cast<long long>(Gcd64(static_cast<unsigned long long>(x < 0 ? -x : x),
                                                  static_cast<unsigned long long>(y)));
      if (g == 0) {
        ok = false;
        return Rat();
      }
      return Rat{x / g, y / g};
    }
    if (d < 0) {
      n = Mul(n, -1);
      d = Mul(d, -1);
    }
    const auto g = static_cast<i128>(Gcd(Abs(n), Abs(d)));
    if (!ok || g == 0) {
      ok = false;
      return Rat();
    }
    return Rat{Quot(n, g), Quot(d, g)};
  }
  // Of positive x, y; most denominators here are alike or divide another.
  i128 Lcm(i128 x, i128 y) {
    if (y == 1 || x == y) return x;
    if (x == 1) return y;
    if (FitsWord(x) && FitsWord(y)) {
      const auto a = static_cast<long long>(x), b = static_cast<long long>(y);
      const auto g = static_cast<long long>(Gcd64(static_cast<unsigned long long>(a), static_cast<unsigned long long>(b)));
      return static_cast<i128>(a / g) * b;  // two words' product fits
    }
    return Mul(Quot(x, static_cast<i128>(Gcd(Abs(x), Abs(y)))), y);
  }
};

// 10^k for k < 39: every digit count of a u128. Built at compile time, so
// a call reads it with no guard of a local static.
struct Powers {
  u128 p[39] = {};
  constexpr Powers() {
    p[0] = 1;
    for (int k = 1; k < 39; ++k) p[k] = p[k - 1] * 10;
  }
};
constexpr Powers kTen;

// 15625⁻¹ modulo 2^128 by Newton's steps (x = 15625 is right modulo 8;
// each step doubles the correct low bits, seven reach 128).
constexpr u128 InverseOf15625() {
  u128 v = 15625;
  for (int i = 0; i < 7; ++i) v *= 2 - 15625 * v;
  return v;
}
constexpr u128 kInverse15625 = InverseOf15625();

std::size_t DecimalDigits(u128 x) {
  const Powers& ten = kTen;
  // ⌊bits·log10 2⌋ (1233/4096 is just above log10 2, and stays below the
  // next integer up to 128 bits) is the digit count or one less.
  const auto high = static_cast<unsigned long long>(x >> 64), low = static_cast<unsigned long long>(x);
  if (high == 0) {
    if (low == 0) return 1;  // "0"
    const unsigned bits = 64 - static_cast<unsigned>(__builtin_clzll(low));
    const unsigned t = (bits * 1233) >> 12;
    return t + (low >= static_cast<unsigned long long>(ten.p[t]) ? 1 : 0);
  }
  const unsigned t = ((128 - static_cast<unsigned>(__builtin_clzll(high))) * 1233) >> 12;
  return t + (x >= ten.p[t] ? 1 : 0);
}

// How NumberText writes a non-negative integer in the Unicode style: its
// code points, and whether it holds a "·" (m·10ᵏ, from six trailing zeros
// on), which sets it off from a radical after it.
struct Number {
  std::size_t chars;
  bool dot;
};

// Inlined: a call for a few dozen instructions, a dozen of them the call's own.
__attribute__((always_inline)) inline Number NumberChars(u128 x) {
  const std::size_t digits = DecimalDigits(x);
  // Six trailing zeros need 2⁶ and 5⁶ = 15625 to divide x: the second by
  // its inverse modulo 2^128 (x·15625⁻¹ is at most ⌊(2^128 - 1)/15625⌋
  // exactly for multiples).
  if (digits <= 6 || (x & 63) != 0 || x * kInverse15625 > ~static_cast<u128>(0) / 15625) return {digits, false};
  std::size_t zeros = 0;
  while (x % 10 == 0) {
    x /= 10;
    ++zeros;
  }
  const std::size_t exponent = DecimalDigits(zeros);
  if (x == 1) return {2 + exponent, false};  // 10ᵏ
  return {digits - zeros + 3 + exponent, true};  // m·10ᵏ
}

// One term of a sum as Render writes it: its coefficient and its radicals
// (their texts' code points, and how many: two are set apart by "·").
struct TermChars {
  Rat coef;
  std::size_t atom_chars = 0;
  int atoms = 0;
};

// Render's text of a sum: the numerators over one common denominator.
std::size_t SumChars(Words& w, const TermChars* terms, int count) {
  i128 den = 1;
  for (int k = 0; k < count; ++k) den = w.Lcm(den, terms[k].coef.d);
  std::size_t n = 0;
  // Cardano's two cube roots have coefficients of one size: written once.
  u128 last = 0;
  Number num{0, false};
  for (int k = 0; k < count; ++k) {
    const TermChars& t = terms[k];
    const i128 c = den == t.coef.d ? t.coef.n : w.Mul(t.coef.n, Quot(den, t.coef.d));
    n += k == 0 ? (c < 0 ? 1 : 0) : 3;  // "-", or " + ", " - "
    const u128 size = Abs(c);
    if (size != 1 || t.atoms == 0) {
      if (size != last || k == 0) num = NumberChars(size);
      last = size;
      n += num.chars + (num.dot && t.atoms > 0 ? 1 : 0);
    }
    n += t.atom_chars + (t.atoms == 2 ? 1 : 0);
  }
  if (den == 1) return n;
  const Number d = NumberChars(static_cast<u128>(den));
  const std::size_t under = d.chars + (d.dot ? 2 : 0);  // "(m·10ᵏ)"
  return count == 1 ? n + 1 + under : n + 3 + under;   // "n/d", "(n)/d"
}

// The least code points NumberChars gives a number at least x: its digits,
// or 3 for those past 999 (10ᵏ takes three at least, m·10ᵏ five).
std::size_t NumberFloor(u128 x) {
  // On the words' halves, with | for ||: no branch on the number's size.
  const bool high = static_cast<unsigned long long>(x >> 64) != 0;
  const auto low = static_cast<unsigned long long>(x);
  return 1 + static_cast<std::size_t>(high | (low >= 10)) + static_cast<std::size_t>(high | (low >= 100));
}

// The least SumChars can be for these terms, from their reduced
// coefficients alone, before the common denominator is taken: each later
// term's " ± " and radicals; a written coefficient (one without radicals,
// or not ±1) at least as large as its numerator; a denominator (there is
// one when a term has one) at least as large as the largest.
std::size_t SumFloor(const TermChars* terms, int count) {
  std::size_t n = 0;
  i128 den = 1;
  for (int k = 0; k < count; ++k) {
    const TermChars& t = terms[k];
    n += (k > 0 ? 3 : 0) + t.atom_chars + (t.atoms == 2 ? 1 : 0);
    // Sums of conditions rather than branches: the signs and sizes here
    // are the quartic's own, unpredictable from one call to the next.
    const u128 size = Abs(t.coef.n);
    n += static_cast<std::size_t>((t.atoms == 0) | (size != 1)) * NumberFloor(size);
    den = t.coef.d > den ? t.coef.d : den;
  }
  return n + static_cast<std::size_t>(den != 1) * ((count == 1 ? 1 : 3) + NumberFloor(static_cast<u128>(den)));
}

// The same split. A radical's text holds k√m (k∛m) with m free of squares
// (cubes) as far as SplitPower finds them; written that way, k and m are
// unique. The radicands hold the lead's primes (below 2^14 by
// kWordCoefficient, as are 2 and 3) and those of the number split here
// (W, -NP, or the cube roots' gcd). SplitPower divides out every prime
// below 2^14, then factors the rest, or keeps what it does not split whole
// and takes that out only as a perfect power. Where SplitPowerWord
// answers, what is left past its primes has at most `power` prime
// factors, so the rest SplitPower sees is 1, a prime, distinct primes
// (free of powers whether split or not) or a perfect power of one prime
// (found as one): SplitPower's k and m are the true ones, as here.
//
// With enough > 0 the count stops once what is counted so far reaches
// enough: the text is shift "(" √(z) " + √(" -z - 2p " ± " n/√(z) "))/2",
// 19 code points of its own, z's sum twice and -z - 2p's once, the
// fraction's numerator and what is under it one at least each, the shift
// none. The sums' radicals are known once the splits are done, and most
// refused quartics pass enough on them and SumFloor's coefficients alone,
// before a common denominator is taken or a coefficient written.
std::size_t CountChars(const fmpz_poly_t f, std::size_t enough) {
  if (fmpz_poly_degree(f) != 4) return 0;
  long long coef[5];
  for (slong k = 0; k <= 4; ++k) {
    // A small fmpz is its value; a large one, a tagged pointer, is past
    // any word coefficient anyway.
    const fmpz c = f->coeffs[k];
    if (COEFF_IS_MPZ(c)) return 0;
    const slong v = c;
    if (v > kWordCoefficient || v < -kWordCoefficient) return 0;
    coef[k] = v;
  }
  const long long a = coef[4], b = coef[3], c = coef[2], d = coef[1], e = coef[0];
  // The depressed monic quartic y⁴ + p y² + q y + r, x = y - b/(4a):
  //   p = Np/(8a²), q = Nq/(8a³), r = Nr/(256a⁴);
  // its resolvent depressed, t³ + P t + Q:
  //   P = NP/(192a⁴), Q = NQ/(13824a⁶), and Δ = Q²/4 + P³/27 =
  //   W/(27648a⁶)², W = NQ² + 4NP³.
  // Within kWordCoefficient none of these but W can pass 127 bits, and
  // all up to NP stay in one word (|NP| < 2^60): NQ takes two.
  const long long a2 = a * a, a3 = a2 * a, b2 = b * b;
  const long long np = 8 * a * c - 3 * b2;
  const long long nq = b2 * b - 4 * a * b * c + 8 * a2 * d;
  const long long nr = -3 * b2 * b2 + 256 * a3 * e - 64 * a2 * b * d + 16 * a * b2 * c;
  if (nq == 0) return 0;  // biquadratic: other forms
  const long long big_p = -(np * np + 3 * nr);
  const i128 big_q = -2 * static_cast<i128>(np * np) * np + 18 * static_cast<i128>(np) * nr -
                     216 * static_cast<i128>(nq) * nq;
  if (big_q == 0) return 0;  // a rational resolvent root, -2p/3
  Words w;
  const i128 disc = w.Add(w.Mul(big_q, big_q), w.Mul(4, w.Mul(big_p, w.Mul(big_p, big_p))));
  if (!w.ok || disc == 0) return 0;
  // The quartic's invariants Δ0 = c² - 3bd + 12ae and Δ1 = 2c³ - 9bcd +
  // 27b²e + 27ad² - 72ace carry NP and NQ without the lead's powers:
  //   NP = -(Np² + 3Nr) = -(8a)²Δ0, since Np² + 3Nr = 64a²c² - 48ab²c +
  //   9b⁴ + 3(-3b⁴ + 256a³e - 64a²bd + 16ab²c) = 64a²(c² - 3bd + 12ae);
  //   NQ = -2Np³ + 18Np·Nr - 216Nq² = -512a³Δ1: expanded, the terms in
  //   b⁶, ab⁴c, a²b²c² and a²b³d cancel, and what is left is -1024a³c³
  //   + 4608a³bcd - 13824a³b²e - 13824a⁴d² + 36864a⁴ce.
  // So W = (2⁹a³)²(Δ1² - 4Δ0³) and -NP = (8a)²Δ0: the radicands' square
  // parts are those of V = Δ1² - 4Δ0³ and Δ0 times 2⁹|a|³ and 8|a|, and
  // the trial division runs on the smaller numbers (|Δ1| < 2^45, |Δ0| <
  // 2^29 within kWordCoefficient), not on the lead's powers again.
  const long long d0 = c * c - 3 * b * d + 12 * a * e;
  const long long d1 = 2 * c * c * c - 9 * b * c * d + 27 * b2 * e + 27 * a * d * d - 72 * a * c * e;
  const auto lead = static_cast<unsigned long long>(a < 0 ? -a : a);
  // Splitting K²n or n, K's primes tried with one prime after them, the
  // trial division reaches the same state once past K's largest prime:
  // what is left is alike from there on, and either answers only with the
  // true split (the state it stops at has no prime below the one tried).
  // So one answers where the other does, with K times the other's root.
  // A lead with the last prime tried, or one past it, keeps the whole split.
  const bool lead_tried = lead < kWordSplitLastPrime;

  // z = -2p/3 + (its radicals), and -z - 2p = -4p/3 - (the same).
  TermChars z[3], minus_z[3];
  int terms = 0;
  if (np != 0) {
    z[0].coef = w.Make(-np, 12 * a2);
    // -4p/3 = 2·(-2p/3), reduced from it.
    const Rat& h = z[0].coef;
    minus_z[0].coef = (h.d & 1) == 0 ? Rat{h.n, h.d / 2} : Rat{w.Mul(h.n, 2), h.d};
    terms = 1;
  }
  if (disc > 0) {
    // Cardano: √Δ = s√m/(27648a⁶) for W = s²m, and the two real cube
    // roots of u, v = -Q/2 ± √Δ.
    // s' with W = (2⁹|a|³s')²m: V = s'²m.
    const u128 lead3 = static_cast<u128>(lead * lead * lead);
    u128 s = 0, m = 0;
    if (lead_tried) {
      const i128 v = static_cast<i128>(d1) * d1 - 4 * static_cast<i128>(d0) * d0 * d0;
      if (!SplitPowerWord(static_cast<u128>(v), 2, s, m)) return 0;
    } else {
      if (!SplitPowerWord(static_cast<u128>(disc), 2, s, m)) return 0;
      s /= 512 * lead3;
    }
    if (m == 1) return 0;
    // The signs of u and v: -Q/2 ± √Δ has the sign of -Q/2 when Q²/4 > Δ,
    // that is when P < 0 (P = 0 would make Δ a square).
    const int q_sign = big_q < 0 ? 1 : -1;
    const int u_sign = q_sign > 0 || big_p >= 0 ? 1 : -1;
    const int v_sign = q_sign < 0 || big_p >= 0 ? -1 : 1;
    // CbrtOf of ±(a + b√m), a = -NQ/E, b = s/E, E = 27648a⁶ = 2·24³·a⁶:
    // over D = lcm of the reduced denominators, α + β√m = (a + b√m)D in
    // integers, the cube k³ of D²·gcd(α, β) taken out, the term
    // (k/D)∛(A + B√m) with A = αD²/k³, B = βD²/k³. u and v share it all.
    // The same from NQ and s alone: with g = gcd(NQ, s) and c = gcd(g, E),
    // D = E/c (an lcm of E/x and E/y is E/gcd(x, y)), α = |NQ|/c,
    // β = s/c, gcd(α, β) = g/c, so D²·gcd(α, β) = E²g/c³ = (24²a⁴/c)³·4g
    // (E² = 4·24⁶a¹²): its cube-free part ρ, each prime's exponent modulo
    // 3, is 4g's.
    // Then A = (α/gcd(α, β))·ρ = ρ|NQ|/g, B = ρs/g, and from 4g = k'³ρ,
    // (k/D)³ = gcd(α, β)/(Dρ) = g/(Eρ) = k'³/(8·24³a⁶): k/D = k'/(48a²).
    // One gcd and the split of 4g (a few bits for nearly every quartic) in
    // place of the denominators' lcm and the split of D²·gcd(α, β) (up to
    // a hundred bits). Where 4g's split answers, SplitPower's of
    // D²·gcd(α, β) is the same: past the primes below 2^14 the two are
    // alike (E's primes are 2, 3 and the lead's), and "The same split"
    // above holds for it as for the other splits.
    // With NQ = -512a³Δ1 and the square root 512|a|³s', g = 512|a|³g'
    // for g' = gcd(Δ1, s'), and 4g = (8|a|)³·4g': k = 8|a|k' from the
    // split 4g' = k'³ρ (the same ρ, by the argument above), and
    //   A = ρ|NQ|/g = ρ|Δ1|/g', B = ρ·512|a|³s'/g = ρs'/g',
    //   k/D = k/(48a²) = k'/(6|a|).
    const u128 d1_size = static_cast<unsigned long long>(d1 < 0 ? -d1 : d1);
    const u128 g = Gcd(d1_size, s);
    u128 k = 0, rest = 0;
    if (lead_tried) {
      if (!SplitPowerWord(4 * g, 3, k, rest)) return 0;
    } else {
      if (!SplitPowerWord(4 * 512 * lead3 * g, 3, k, rest)) return 0;
      k /= 8 * lead;
    }
    // g divides s' < 2^64 and |Δ1| < 2^45: one word's quotients.
    const u128 a_part = static_cast<unsigned long long>(d1_size) / static_cast<unsigned long long>(g);
    const u128 b_part = static_cast<unsigned long long>(s) / static_cast<unsigned long long>(g);
    const Rat big_a{w.Mul(static_cast<i128>(rest), static_cast<i128>(a_part)), 1};
    const Rat big_b{w.Mul(static_cast<i128>(rest), static_cast<i128>(b_part)), 1};
    const Rat unit = w.Make(static_cast<i128>(k), 6 * static_cast<i128>(lead));  // k/D
    if (!w.ok) return 0;
    const Number na = NumberChars(static_cast<u128>(big_a.n)), nb = NumberChars(static_cast<u128>(big_b.n));
    const Number nm = NumberChars(m);
    // ∛(A + B√m): "∛(" A " ± " B "√" m ")", B not written when 1.
    const std::size_t atom = 2 + na.chars + 3 + (big_b.n == 1 ? 0 : nb.chars + (nb.dot ? 1 : 0)) + 1 + nm.chars + 1;
    const int signs[2] = {u_sign, v_sign};
    for (int j = 0; j < 2; ++j) {
      // A's sign in the radicand: the cube root's sign times -Q/2's.
      const std::size_t chars = atom + (signs[j] * q_sign < 0 ? 1 : 0);
      z[terms] = {Rat{signs[j] * unit.n, unit.d}, chars, 1};
      minus_z[terms] = {Rat{-signs[j] * unit.n, unit.d}, chars, 1};
      ++terms;
    }
  } else {
    // Three real roots: z = 2√(-P/3)·cos(arccos(t)/3), √(-P/3) =
    // s√m/(24a²) for -NP = s²m, t = (3Q/2P)√(-3/P) = NQ/(2·NP·s·m)·√m.
    // Here NP < 0, so Δ0 > 0: s = 8|a|s' with Δ0 = s'²m, and
    //   t = -512a³Δ1/(2·(-64a²Δ0)·8|a|s'·m) = sign(a)·Δ1/(2Δ0·s'·m).
    u128 s = 0, m = 0;
    if (lead_tried) {
      if (!SplitPowerWord(static_cast<u128>(d0), 2, s, m)) return 0;
    } else {
      if (!SplitPowerWord(Abs(big_p), 2, s, m)) return 0;
      s /= 8 * lead;
    }
    if (m == 1) return 0;
    const Rat t =
        w.Make(a < 0 ? -d1 : d1, w.Mul(2 * static_cast<i128>(d0) * static_cast<i128>(s), static_cast<i128>(m)));
    if (!w.ok) return 0;
    // ±√2/2, ±√3/2 are known angles, written cos(angle·π): not counted here.
    if ((m == 2 || m == 3) && Abs(t.n) == 1 && t.d == 2) return 0;
    const Number nm = NumberChars(m);
    const std::size_t sqrt_m = 1 + nm.chars;  // √m
    TermChars arg{t, sqrt_m, 1};
    const std::size_t cos = 15 + SumChars(w, &arg, 1);  // "cos(arccos(" t ")/3)"
    const Rat amplitude = w.Make(2 * static_cast<i128>(s), 3 * static_cast<i128>(lead));  // 8|a|s'/(12a²)
    z[terms] = {amplitude, sqrt_m + cos, 2};
    minus_z[terms] = {Rat{-amplitude.n, amplitude.d}, sqrt_m + cos, 2};
    ++terms;
  }
  // Each piece counted replaces its floor; the sums, worth most, first.
  const std::size_t minus_floor = SumFloor(minus_z, terms);
  std::size_t sure = 21 + 2 * SumFloor(z, terms) + minus_floor;
  const auto reached = [&] { return enough > 0 && w.ok && sure >= enough; };
  if (reached()) return sure;
  const std::size_t z_chars = SumChars(w, z, terms);
  sure = 21 + 2 * z_chars + minus_floor;
  if (reached()) return sure;
  const std::size_t minus_chars = SumChars(w, minus_z, terms);
  sure = 21 + 2 * z_chars + minus_chars;
  if (reached()) return sure;
  // -2q = -Nq/(4a³) under √z: "n/" √z, or "n/(d" √z ")".
  const Rat fraction = w.Make(-nq, 4 * a3);
  const std::size_t under = fraction.d == 1 ? 1 : 3 + NumberChars(static_cast<u128>(fraction.d)).chars;
  const std::size_t numerator = NumberChars(Abs(fraction.n)).chars;
  sure = 19 + 2 * z_chars + minus_chars + numerator + under;
  if (reached()) return sure;
  std::size_t shift = 0;
  if (b != 0) {
    TermChars x{w.Make(-b, 4 * a), 0, 0};
    shift = SumChars(w, &x, 1) + 3;  // "-b/(4a) + "
  }
  if (!w.ok) return 0;
  // shift "(" √(z) " + √(" -z - 2p " ± " n/√(z) "))/2"
  return shift + 19 + 2 * z_chars + minus_chars + numerator + under;
}

}  // namespace

std::size_t FerrariRootCharsInWords(const fmpz_poly_t f) { return CountChars(f, 0); }

std::size_t FerrariRootCharsUpTo(const fmpz_poly_t f, std::size_t enough) { return CountChars(f, enough); }

}  // namespace forms
}  // namespace exact
