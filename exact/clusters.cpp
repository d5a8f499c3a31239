// Groups of seeds too close for the extended precision to split them, and
// the seeds carried over a shift to such a group.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <utility>

#include "internal.h"

namespace exact {
namespace detail {

// Replaces the seeds of largest modulus by `far` (in the factor's own
// variable): after a shift to a cluster, the roots away from it are
// better known from the seeds before the shift, which saw them well
// separated, than from those of the shifted polynomial, where they may
// form a tight group themselves.
void Isolator::ReplaceFar(const std::vector<std::complex<long double>>& far,
                          const std::vector<char>& suspect) {
  if (far.empty() || far.size() >= static_cast<std::size_t>(d_)) return;
  std::complex<long double> scaled[4];
  for (std::size_t j = 0; j < far.size(); ++j) {
    scaled[j] = std::complex<long double>(std::ldexp(far[j].real(), static_cast<int>(-k_)),
                                          std::ldexp(far[j].imag(), static_cast<int>(-k_)));
    if (!std::isfinite(scaled[j].real()) || !std::isfinite(scaled[j].imag())) return;
  }
  // The seeds by decreasing modulus (at most four: insertion).
  slong order[4] = {0, 1, 2, 3};
  for (slong i = 1; i < d_ && i < 4; ++i) {
    for (slong j = i; j > 0 && std::abs(seeds_[order[j]]) > std::abs(seeds_[order[j - 1]]); --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
  for (std::size_t j = 0; j < far.size(); ++j) {
    seeds_[order[j]] = scaled[j];
    suspect_[order[j]] = suspect[j];
  }
  Load();
}

// A group of seeds within 2^-10 of their size of each other (a cluster
// of roots, or a multiple root, that the extended seeds may not have
// split: m roots closer than their 64 bits resolve come out spread over
// about 2^(-64/m) of their size, more where the other roots are near),
// when its centre lies on the real axis: the centre as a dyadic
// rational s / t, whether the group holds every root, its members, and
// which seeds lie in some such group. False when no such group exists.
// shifted: after a shift only a group much nearer the origin than the
// farthest seed (the one the shift moved there) or one with a seed
// marked suspect (in another group before the shift) counts; the
// others were seen well apart before and are not moved to again.
bool Isolator::RealCluster(bool shifted, fmpz_t s, fmpz_t t, bool& all, bool* member,
                           bool* grouped) const {
  for (slong j = 0; j < d_; ++j) {
    grouped[j] = false;
    for (slong l = 0; l < d_; ++l) {
      if (l != j && Near(seeds_[j], seeds_[l])) {
        grouped[j] = true;
      }
    }
  }
  long double largest = 0;
  for (slong j = 0; j < d_; ++j) largest = std::max(largest, std::abs(seeds_[j]));
  for (slong i = 0; i < d_; ++i) {
    std::complex<long double> sum = 0;
    long double size = 0;
    int count = 0;
    for (slong j = 0; j < d_; ++j) {
      if (Near(seeds_[i], seeds_[j])) {
        sum += seeds_[j];
        size = std::max(size, std::max(std::abs(seeds_[i]), std::abs(seeds_[j])));
        ++count;
      }
    }
    if (count < 2) continue;
    if (shifted && !(size <= 0x1p-8L * largest)) continue;
    all = count == d_;
    for (slong j = 0; j < d_; ++j) {
      member[j] = Near(seeds_[i], seeds_[j]);
    }
    const std::complex<long double> centre = sum / static_cast<long double>(count);
    if (!(std::fabs(centre.imag()) <= 0x1p-10L * size) || !std::isfinite(centre.real()) ||
        centre.real() == 0) {
      continue;
    }
    SetCentre(centre.real(), s, t);
    return true;
  }
  // The seeds marked suspect were one group before the shift (at most
  // one other group fits beside the one moved): their mean, however far
  // apart the shift made them look.
  int count = 0;
  std::complex<long double> sum = 0;
  long double size = 0;
  for (slong j = 0; j < d_; ++j) {
    member[j] = shifted && suspect_[j];
    if (member[j]) {
      sum += seeds_[j];
      size = std::max(size, std::abs(seeds_[j]));
      ++count;
    }
  }
  if (count < 2) return false;
  all = count == d_;
  const std::complex<long double> centre = sum / static_cast<long double>(count);
  if (!(std::fabs(centre.imag()) <= 0x1p-10L * size) || !std::isfinite(centre.real()) ||
      centre.real() == 0) {
    return false;
  }
  SetCentre(centre.real(), s, t);
  return true;
}

// |a - b| <= 2^-10 max(|a|, |b|), from squares (no square roots) where
// they are finite.
bool Isolator::Near(std::complex<long double> a, std::complex<long double> b) {
  const auto norm = [](std::complex<long double> z) {
    return z.real() * z.real() + z.imag() * z.imag();
  };
  const long double na = norm(a), nb = norm(b), nd = norm(a - b);
  if (std::isfinite(na) && std::isfinite(nb) && std::isfinite(nd) && na > LDBL_MIN &&
      nb > LDBL_MIN) {
    return nd <= 0x1p-20L * std::max(na, nb);
  }
  return std::abs(a - b) <= 0x1p-10L * std::max(std::abs(a), std::abs(b));
}

// s / t = the dyadic value of c * 2^k.
void Isolator::SetCentre(long double c, fmpz_t s, fmpz_t t) const {
  int e;
  const long double m = std::frexp(c, &e);
  fmpz_set_si(s, static_cast<slong>(std::ldexp(m, 63)));
  const slong shift = static_cast<slong>(e) - 63 + k_;
  fmpz_one(t);
  if (shift >= 0) {
    fmpz_mul_2exp(s, s, static_cast<ulong>(shift));
  } else {
    fmpz_mul_2exp(t, t, static_cast<ulong>(-shift));
  }
}

}  // namespace detail
}  // namespace exact
