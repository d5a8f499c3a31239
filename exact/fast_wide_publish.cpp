// Proved disks about double-double points made a result, as the
// double-double route makes its own: real roots ascending, then the pairs
// by real part. Disks that round to distinct 17-digit parts are apart in
// that part, so the order of their midpoints is the roots' order; two that
// round alike are refused, since the Arb path may order such pairs by the
// imaginary part.

#include "fast_wide.h"

namespace exact {
namespace detail {
namespace fast {

bool PublishDisks(const Coefficients& c, const Approximation& z, const double r[4],
                  const std::array<std::string, 5>& texts, const std::string& separator, const Budget& budget,
                  Result& result) {
  const int shown = z.real + z.pairs;
  int order[4] = {0, 1, 2, 3};
  SortByReal(z, order, 0, z.real);
  SortByReal(z, order, z.real, shown);
  Ordered ordered;
  std::vector<Piece> pieces;
  pieces.reserve(static_cast<std::size_t>(shown) + 1);
  ordered.re17.reserve(static_cast<std::size_t>(shown) + 1);
  ordered.im17.reserve(static_cast<std::size_t>(shown) + 1);
  // The root at zero, exact, among the real roots (whose intervals,
  // rounded to a non-zero decimal, lie off 0).
  bool zero_placed = c.zeros == 0;
  const auto place_zero = [&] {
    pieces.push_back(ZeroPiece(c.zeros));
    ordered.re17.emplace_back();
    ordered.im17.emplace_back();
    zero_placed = true;
  };
  for (int j = 0; j < shown; ++j) {
    const int k = order[j];
    Decimal re17, im17;
    if (!RoundInterval(z.re[k], r[k], re17)) return false;
    if (k >= z.real && !RoundInterval(z.im[k], r[k], im17)) return false;
    if (j > 0 && SameDecimal(re17, ordered.re17.back())) return false;
    if (!zero_placed && (j >= z.real || !re17.negative)) place_zero();
    Piece piece;
    if (k >= z.real) piece.kind = Kind::kUpper;
    pieces.push_back(std::move(piece));
    ordered.re17.push_back(std::move(re17));
    ordered.im17.push_back(std::move(im17));
  }
  if (!zero_placed) place_zero();
  ordered.order.resize(pieces.size());
  for (std::size_t j = 0; j < pieces.size(); ++j) ordered.order[j] = j;
  Publish(Route::kWide, pieces, ordered, c.typed_degree, texts, separator, budget, result);
  return true;
}

}  // namespace fast
}  // namespace detail
}  // namespace exact
