#pragma once

// Where the picture of the complex plane puts a root: no Qt, no pixels.
// A frame is fitted to all the values it will show and maps each of them
// into the square [-1, 1] x [-1, 1] (y upwards), on one of two scales:
//
// - linear: the values' bounding box, centred, one unit on both axes, so
//   angles and distances are as on paper;
// - logarithmic modulus: the argument kept, the modulus mapped by log10
//   over the values' range onto a radius between kInnerRadius and 1, so a
//   root at 1E-8 and one at 1E8 are both in sight; zero sits at the centre.
//
// Values are long doubles (the exact roots can lie outside the double
// range); whatever they are, a mapped position is finite and inside the
// square.

#include <string>
#include <vector>

#include "exact_roots.h"

namespace plane {

enum class Scale { kLinear, kLogModulus };

struct Value {
  long double re = 0;
  long double im = 0;
};

struct Position {
  double x = 0;
  double y = 0;
};

// A labelled line of the frame's grid. On the linear scale a tick at `at`
// on the real (vertical line) or imaginary (horizontal line) axis; on the
// logarithmic scale a circle of radius `at` for the modulus 10^decade.
struct Tick {
  bool imaginary = false;
  double at = 0;
  std::string label;
};

// The smallest radius of the logarithmic scale: the smallest modulus stays
// off the centre, where its argument could not be seen.
inline constexpr double kInnerRadius = 0.15;
// A frame leaves this share of its half-width free at the edges.
inline constexpr double kMargin = 0.1;

// Whether the moduli of the non-zero values span more than three decades:
// then only the logarithmic scale shows them all apart.
// A rounded exact part as a long double, near enough for a picture; beyond
// the long double range it stays finite (Map tames it further).
long double ToLongDouble(const exact::Decimal& d);

bool WideSpread(const std::vector<Value>& values);

class Frame {
 public:
  // Fitted to `values` (an empty set gives the unit square around 0).
  Frame(const std::vector<Value>& values, Scale scale);

  Scale scale() const { return scale_; }
  Position Map(const Value& value) const;
  // The grid: about five ticks a direction on the linear scale, one circle
  // a decade (or a round number of decades, at most eight circles) on the
  // logarithmic one. Labels are in the window's number format.
  std::vector<Tick> Ticks() const;
  // Where the axes Re = 0 and Im = 0 cross, when they are within the
  // square (always at the centre on the logarithmic scale).
  bool OriginVisible() const;
  Position Origin() const;

 private:
  double Radius(long double log_modulus) const;

  Scale scale_;
  // Linear: the centre and the half-width of the square.
  long double centre_re_ = 0, centre_im_ = 0, half_ = 1;
  // Logarithmic: the range of log10 |z| mapped onto [kInnerRadius, 1].
  long double low_ = 0, high_ = 1;
};

}  // namespace plane
