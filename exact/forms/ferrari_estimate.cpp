// The length estimate: the resolvent's depressed form t³ + P t + Q
// (z = t - 2p/3) and Δ = Q²/4 + P³/27 fix the sizes of what the text holds
// three times over (z in √z, in the radicand and under the fraction).

#include "ferrari.h"

#include "values.h"

namespace exact {
namespace forms {
namespace {

std::size_t Digits(const Q& x) {
  return fmpz_sizeinbase(fmpq_numref(x.v), 10) + fmpz_sizeinbase(fmpq_denref(x.v), 10);
}

}  // namespace

namespace {

std::size_t Estimate(const fmpz_poly_t f);

}  // namespace

std::size_t FerrariLengthEstimate(const fmpz_poly_t f) {
  if (fmpz_poly_degree(f) != 4) return static_cast<std::size_t>(-1);
  // The forms ask twice of one equation (whether to try, then the
  // radicals themselves): the last answer is kept, one per thread.
  // Only coefficients within 32 bits are kept (no estimate is made past
  // them), so what is kept holds no allocated integer.
  thread_local ZPoly last;
  thread_local std::size_t last_estimate = 0;
  if (fmpz_poly_equal(last.v, f)) return last_estimate;
  const std::size_t estimate = Estimate(f);
  const slong bits = fmpz_poly_max_bits(f);
  if (bits <= 32 && bits >= -32) {
    fmpz_poly_set(last.v, f);
    last_estimate = estimate;
  }
  return estimate;
}

namespace {

std::size_t Estimate(const fmpz_poly_t f) {
  // Coefficients past 32 bits (ten digits) give resolvents whose digits
  // alone pass the length (their constant holds the coefficients' squares
  // and cubes, Δ its square), unless the quartic is a small one scaled,
  // which is rare enough not to pay the products below on every typed
  // equation.
  const slong bits = fmpz_poly_max_bits(f);
  if (bits > 32 || bits < -32) return static_cast<std::size_t>(-1);
  const fmpz *a = f->coeffs + 4, *b = f->coeffs + 3, *c = f->coeffs + 2, *d = f->coeffs + 1,
             *e = f->coeffs + 0;
  // The depressed monic quartic y⁴ + p y² + q y + r by the usual formulas,
  // each over one power of a, in integers:
  //   p = Np/(8a²), q = Nq/(8a³), r = Nr/(256a⁴),
  //   P = -p²/3 - 4r = NP/(192a⁴),  NP = -(Np² + 3Nr),
  //   Q = -2p³/27 + 8pr/3 - q² = NQ/(13824a⁶),
  //       NQ = -2Np³ + 18 Np Nr - 216 Nq²,
  //   Δ = Q²/4 + P³/27 = (NQ² + 4NP³)/(764411904a¹²),
  // and each quantity reduced once, where it is measured.
  Z t, u, a2, a3, a4, np, nq, nr, big_p, big_q, delta;
  fmpz_mul(a2.v, a, a);
  fmpz_mul(a3.v, a2.v, a);
  fmpz_mul(a4.v, a2.v, a2.v);
  const Z b2 = [&] {
    Z x;
    fmpz_mul(x.v, b, b);
    return x;
  }();
  // Np = 8ac - 3b².
  fmpz_mul(np.v, a, c);
  fmpz_mul_ui(np.v, np.v, 8);
  fmpz_submul_ui(np.v, b2.v, 3);
  // Nq = b³ - 4abc + 8a²d.
  fmpz_mul(nq.v, b2.v, b);
  fmpz_mul(t.v, a, b);
  fmpz_mul(t.v, t.v, c);
  fmpz_submul_ui(nq.v, t.v, 4);
  fmpz_mul(t.v, a2.v, d);
  fmpz_addmul_ui(nq.v, t.v, 8);
  // Nr = -3b⁴ + 256a³e - 64a²bd + 16ab²c.
  fmpz_mul(nr.v, b2.v, b2.v);
  fmpz_mul_si(nr.v, nr.v, -3);
  fmpz_mul(t.v, a3.v, e);
  fmpz_addmul_ui(nr.v, t.v, 256);
  fmpz_mul(t.v, a2.v, b);
  fmpz_mul(t.v, t.v, d);
  fmpz_submul_ui(nr.v, t.v, 64);
  fmpz_mul(t.v, a, b2.v);
  fmpz_mul(t.v, t.v, c);
  fmpz_addmul_ui(nr.v, t.v, 16);
  // NP = -(Np² + 3Nr).
  fmpz_mul(big_p.v, np.v, np.v);
  fmpz_addmul_ui(big_p.v, nr.v, 3);
  fmpz_neg(big_p.v, big_p.v);
  // NQ = -2Np³ + 18 Np Nr - 216 Nq².
  fmpz_mul(t.v, np.v, np.v);
  fmpz_mul(t.v, t.v, np.v);
  fmpz_mul_si(big_q.v, t.v, -2);
  fmpz_mul(t.v, np.v, nr.v);
  fmpz_addmul_ui(big_q.v, t.v, 18);
  fmpz_mul(t.v, nq.v, nq.v);
  fmpz_submul_ui(big_q.v, t.v, 216);
  // NQ² + 4NP³; its denominator is positive.
  fmpz_mul(delta.v, big_q.v, big_q.v);
  fmpz_mul(t.v, big_p.v, big_p.v);
  fmpz_mul(t.v, t.v, big_p.v);
  fmpz_addmul_ui(delta.v, t.v, 4);
  // Δ = 0 is a repeated root of the resolvent, which is then reducible.
  const int delta_sign = fmpz_sgn(delta.v);
  if (delta_sign == 0) return static_cast<std::size_t>(-1);
  // The digits of num/den in lowest terms.
  const auto digits = [](const fmpz_t num, const fmpz_t den) {
    Q x;
    fmpq_set_fmpz_frac(x.v, num, den);
    return Digits(x);
  };
  const auto scaled = [&](const Z& num, slong k, const Z& power, ulong m) {
    // digits of k·num / (m·power)
    Z n, dd;
    fmpz_mul_si(n.v, num.v, k);
    fmpz_mul_ui(dd.v, power.v, m);
    return digits(n.v, dd.v);
  };
  const Z dq = [&] {  // 13824a⁶
    Z x;
    fmpz_mul(x.v, a4.v, a2.v);
    fmpz_mul_ui(x.v, x.v, 13824);
    return x;
  }();
  const Z dp = [&] {  // 192a⁴
    Z x;
    fmpz_mul_ui(x.v, a4.v, 192);
    return x;
  }();
  // 2p/3 = 2Np/(24a²).
  std::size_t z = scaled(np, 2, a2, 24) + 3;
  if (delta_sign > 0) {
    // ∛(-Q/2 + b√m) + ∛(-Q/2 - b√m), b√m = √Δ.
    Z den;
    fmpz_mul(den.v, a4.v, a4.v);
    fmpz_mul(den.v, den.v, a4.v);
    fmpz_mul_ui(den.v, den.v, 764411904);
    z += 2 * (scaled(big_q, 1, dq, 2) + digits(delta.v, den.v) / 2 + 6);
  } else {
    // 2√(-P/3)·cos(arccos((3Q/2P)√(-3/P))/3): 3Q/(2P) = 3 NQ DP / (2 DQ NP).
    Z n, dd;
    fmpz_mul(n.v, big_q.v, dp.v);
    fmpz_mul_ui(n.v, n.v, 3);
    fmpz_mul(dd.v, dq.v, big_p.v);
    fmpz_mul_ui(dd.v, dd.v, 2);
    const std::size_t p_digits = scaled(big_p, 1, dp, 1);
    z += scaled(big_p, 1, dp, 3) + digits(n.v, dd.v) + p_digits / 2 + 24;
  }
  // 2p = 2Np/(8a²), 2q = 2Nq/(8a³), shift = -b/(4a).
  fmpz_neg(u.v, b);
  Z four_a;
  fmpz_mul_ui(four_a.v, a, 4);
  return 3 * z + scaled(np, 2, a2, 8) + scaled(nq, 2, a3, 8) + digits(u.v, four_a.v) + 20;
}

}  // namespace

}  // namespace forms
}  // namespace exact
