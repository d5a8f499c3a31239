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
  const Q a(f->coeffs + 4), b(f->coeffs + 3), c(f->coeffs + 2), d(f->coeffs + 1), e(f->coeffs + 0);
  // The depressed monic quartic, by the usual formulas.
  const Q a2 = a * a, b2 = b * b;
  const Q p = (Int(8) * a * c - Int(3) * b2) / (Int(8) * a2);
  const Q q = (b2 * b - Int(4) * a * b * c + Int(8) * a2 * d) / (Int(8) * a2 * a);
  const Q r = (Int(-3) * b2 * b2 + Int(256) * a2 * a * e - Int(64) * a2 * b * d + Int(16) * a * b2 * c) /
              (Int(256) * a2 * a2);
  const Q P = -(p * p) / Int(3) - Int(4) * r;
  const Q Qc = Int(-2) * p * p * p / Int(27) + Int(8) * p * r / Int(3) - q * q;
  const Q delta = Qc * Qc / Int(4) + P * P * P / Int(27);
  const Q shift = -b / (Int(4) * a);
  // Δ = 0 is a repeated root of the resolvent, which is then reducible.
  if (delta.IsZero()) return static_cast<std::size_t>(-1);
  std::size_t z = Digits(Int(2) * p / Int(3)) + 3;
  if (delta.Sign() > 0) {
    // ∛(-Q/2 + b√m) + ∛(-Q/2 - b√m), b√m = √Δ.
    z += 2 * (Digits(Qc / Int(2)) + Digits(delta) / 2 + 6);
  } else {
    // 2√(-P/3)·cos(arccos((3Q/2P)√(-3/P))/3).
    z += Digits(P / Int(3)) + Digits(Int(3) * Qc / (Int(2) * P)) + Digits(P) / 2 + 24;
  }
  return 3 * z + Digits(Int(2) * p) + Digits(Int(2) * q) + Digits(shift) + 20;
}

}  // namespace

}  // namespace forms
}  // namespace exact
