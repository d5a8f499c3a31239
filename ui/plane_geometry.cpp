#include "plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "number_text.h"

namespace plane {
namespace {

// Far beyond any root of an equation with coefficients in the double
// range (about 1E617), yet so small that differences and halves of such
// numbers stay finite in long double.
constexpr long double kLargest = 1e4000L;

long double Tame(long double v) {
  if (std::isnan(v)) return 0;
  return std::clamp(v, -kLargest, kLargest);
}

Value Tame(const Value& v) { return {Tame(v.re), Tame(v.im)}; }

double Clamp(long double v) { return static_cast<double>(std::clamp(v, -1.0L, 1.0L)); }

// log10 |z| of the non-zero values; hypotl neither overflows nor
// underflows for tamed parts.
std::vector<long double> LogModuli(const std::vector<Value>& values) {
  std::vector<long double> logs;
  for (const Value& raw : values) {
    const Value v = Tame(raw);
    const long double modulus = hypotl(v.re, v.im);
    if (modulus > 0) logs.push_back(log10l(modulus));
  }
  return logs;
}

// "1E-8", "1", "1000": ten to a power in the window's format, built from
// its digit so that 1E-600 needs no double.
std::string PowerOfTen(long long decade) {
  std::string text;
  command::AppendNumberText(text, false, "1", 1, static_cast<int>(decade + 1));
  return text;
}

std::string Label(long double value, long double step) {
  // A tick is a multiple of its step: what is below the step's last digit
  // is the rounding of k * step and would only show as noise.
  if (fabsl(value) < step * 1e-9L) value = 0;
  if (fabsl(value) > 1e300L || (value != 0 && fabsl(value) < 1e-300L)) {
    const long long decade = static_cast<long long>(floorl(log10l(fabsl(value)) + 0.5L));
    return (value < 0 ? "-" : "") + PowerOfTen(decade);
  }
  return command::FormatReal(static_cast<double>(value));
}

}  // namespace

long double ToLongDouble(const exact::Decimal& d) {
  if (d.digits.empty() || d.digits == "0") return 0;
  // Nineteen digits fill a long double's 64-bit significand.
  long double mantissa = 0;
  const std::size_t count = std::min<std::size_t>(d.digits.size(), 19);
  for (std::size_t i = 0; i < count; ++i) mantissa = mantissa * 10 + (d.digits[i] - '0');
  const long long power =
      std::clamp<long long>(d.exponent - static_cast<long long>(count - 1), -4000, 4000);
  const long double value = Tame(mantissa * powl(10.0L, static_cast<long double>(power)));
  return d.negative ? -value : value;
}

bool WideSpread(const std::vector<Value>& values) {
  const std::vector<long double> logs = LogModuli(values);
  if (logs.empty()) return false;
  const auto [low, high] = std::minmax_element(logs.begin(), logs.end());
  // log10l(1000) may come out a hair above 3.
  return *high - *low > 3 + 1e-12L;
}

Frame::Frame(const std::vector<Value>& values, Scale scale) : scale_(scale) {
  if (scale_ == Scale::kLogModulus) {
    const std::vector<long double> logs = LogModuli(values);
    if (logs.empty()) return;
    const auto [low, high] = std::minmax_element(logs.begin(), logs.end());
    low_ = *low;
    high_ = *high;
    // One modulus (a four-fold root, a pair): its circle in the middle.
    if (high_ - low_ < 1e-9L) {
      low_ -= 1;
      high_ += 1;
    }
    return;
  }
  if (values.empty()) return;
  Value first = Tame(values.front());
  long double re_low = first.re, re_high = first.re, im_low = first.im, im_high = first.im;
  for (const Value& raw : values) {
    const Value v = Tame(raw);
    re_low = std::min(re_low, v.re);
    re_high = std::max(re_high, v.re);
    im_low = std::min(im_low, v.im);
    im_high = std::max(im_high, v.im);
  }
  centre_re_ = re_low / 2 + re_high / 2;
  centre_im_ = im_low / 2 + im_high / 2;
  half_ = std::max(re_high / 2 - re_low / 2, im_high / 2 - im_low / 2) / (1 - kMargin);
  if (!(half_ > 0)) {
    // One point (a four-fold root): a square a fifth of its size around it,
    // the unit square around zero.
    const long double size = std::max(fabsl(centre_re_), fabsl(centre_im_));
    half_ = size > 0 ? size / 5 : 1;
  }
}

double Frame::Radius(long double log_modulus) const {
  const long double share = (log_modulus - low_) / (high_ - low_);
  return static_cast<double>(kInnerRadius + (1 - kMargin - kInnerRadius) * std::clamp(share, 0.0L, 1.0L));
}

Position Frame::Map(const Value& raw) const {
  const Value v = Tame(raw);
  if (scale_ == Scale::kLinear) {
    return {Clamp((v.re - centre_re_) / half_), Clamp((v.im - centre_im_) / half_)};
  }
  const long double modulus = hypotl(v.re, v.im);
  if (!(modulus > 0)) return {0, 0};
  // The argument from the parts scaled by the modulus: atan2l of two
  // finite numbers is always finite.
  const long double angle = atan2l(v.im / modulus, v.re / modulus);
  const double r = Radius(log10l(modulus));
  return {r * static_cast<double>(cosl(angle)), r * static_cast<double>(sinl(angle))};
}

bool Frame::OriginVisible() const {
  if (scale_ == Scale::kLogModulus) return true;
  return fabsl(centre_re_) <= half_ && fabsl(centre_im_) <= half_;
}

Position Frame::Origin() const { return Map(Value{}); }

std::vector<Tick> Frame::Ticks() const {
  std::vector<Tick> ticks;
  if (scale_ == Scale::kLogModulus) {
    const long double low = ceill(low_), high = floorl(high_);
    if (high < low) return ticks;
    // A round number of decades between circles, at most eight of them.
    long double every = 1;
    for (long double n : {1.0L, 2.0L, 5.0L, 10.0L, 20.0L, 50.0L, 100.0L}) {
      every = n;
      if ((high - low) / n < 8) break;
    }
    const long double first = ceill(low / every) * every;
    for (int i = 0; i < 9 && first + i * every <= high; ++i) {
      const long double d = first + i * every;
      ticks.push_back({false, Radius(d), PowerOfTen(static_cast<long long>(d))});
    }
    return ticks;
  }
  // 1, 2 or 5 times a power of ten, about five steps across the square.
  const long double unit = powl(10.0L, floorl(log10l(half_ * 2 / 5)));
  long double step = unit;
  for (long double m : {1.0L, 2.0L, 5.0L, 10.0L}) {
    step = unit * m;
    if (half_ * 2 / step <= 7) break;
  }
  for (int axis = 0; axis < 2; ++axis) {
    const long double centre = axis == 0 ? centre_re_ : centre_im_;
    const long double first = ceill((centre - half_) / step);
    const long double last = floorl((centre + half_) / step);
    // Counted in int: next to a huge first, ++ on a long double could
    // stand still.
    for (int i = 0; i < 20 && first + i <= last; ++i) {
      const long double value = (first + i) * step;
      ticks.push_back({axis == 1, Clamp((value - centre) / half_), Label(value, step)});
    }
  }
  return ticks;
}

}  // namespace plane
