/*
 * Lays out the complex plane as lists of lines, circles, texts and points, and paints nothing
 * itself. Draw first fits a square into the given area, then builds a Frame from the values of all
 * the marks. Grid, axes and marks all go through that one Frame, which keeps them in register. The
 * legend depends only on which kinds of mark occur.
 */
#include "plane_drawing.h"

#include <algorithm>

namespace plane {
namespace {

// Room for the tick labels left of and below the square, the legend above.
constexpr double kLeftRoom = 80;
constexpr double kRightRoom = 24;
constexpr double kTopRoom = 64;
// The lowest text, "Re" on the linear scale, stands 34 below the square and has to fit in here.
constexpr double kBottomRoom = 40;
constexpr double kLegendStep = 16;

}  // namespace

Drawing Draw(const std::vector<Mark>& marks, Scale scale, double width, double height,
             const std::vector<std::string>& names) {
  Drawing d;
  d.width = width;
  d.height = height;
  // The smaller direction sets the side: 640 by 480 leaves 536 by 376, so the side is 376 and left
  // becomes 80 + 160 / 2 = 160. The floor of 40 keeps the side positive in a tiny area.
  d.side = std::max(40.0, std::min(width - kLeftRoom - kRightRoom, height - kTopRoom - kBottomRoom));
  d.left = kLeftRoom + std::max(0.0, (width - kLeftRoom - kRightRoom - d.side) / 2);
  d.top = kTopRoom;
  const double right = d.left + d.side, bottom = d.top + d.side;
  // Maps -1..1 on both axes to the square, with y turned over because it grows downwards here.
  // With left 80 and side 400, x = 0.5 gives 80 + 0.75 * 400 = 380.
  auto pixel = [&d](const Position& p) {
    return Point{d.left + (p.x + 1) / 2 * d.side, d.top + (1 - p.y) / 2 * d.side};
  };

  std::vector<Value> values;
  for (const Mark& mark : marks) values.push_back(mark.value);
  const Frame frame(values, scale);

  // The frame of the square.
  d.lines.push_back({{d.left, d.top}, {right, d.top}});
  d.lines.push_back({{right, d.top}, {right, bottom}});
  d.lines.push_back({{right, bottom}, {d.left, bottom}});
  d.lines.push_back({{d.left, bottom}, {d.left, d.top}});

  const Point centre = pixel(frame.Origin());
  if (scale == Scale::kLinear) {
    for (const Tick& tick : frame.Ticks()) {
      const double at = tick.imaginary ? d.top + (1 - tick.at) / 2 * d.side
                                       : d.left + (tick.at + 1) / 2 * d.side;
      if (tick.imaginary) {
        d.lines.push_back({{d.left, at}, {right, at}});
        d.texts.push_back({{d.left - 6, at + 4}, tick.label, Drawing::Anchor::kEnd});
      } else {
        d.lines.push_back({{at, d.top}, {at, bottom}});
        d.texts.push_back({{at, bottom + 16}, tick.label, Drawing::Anchor::kMiddle});
      }
    }
    // The linear frame may leave zero outside the square, and axes drawn then would fall outside
    // it too.
    if (frame.OriginVisible()) {
      d.lines.push_back({{d.left, centre.y}, {right, centre.y}, true});
      d.lines.push_back({{centre.x, d.top}, {centre.x, bottom}, true});
    }
    d.texts.push_back({{right, bottom + 34}, "Re", Drawing::Anchor::kEnd});
    d.texts.push_back({{d.left - 6, d.top - 6}, "Im", Drawing::Anchor::kEnd});
  } else {
    // The axes through zero, a circle for each labelled modulus, its label
    // where it meets the upper right diagonal.
    d.lines.push_back({{d.left, centre.y}, {right, centre.y}, true});
    d.lines.push_back({{centre.x, d.top}, {centre.x, bottom}, true});
    for (const Tick& tick : frame.Ticks()) {
      // One unit of the frame is half the side, so a tick at 0.5 with side 400 gives radius 100.
      // The factor 0.7071 below is the cosine of 45 degrees.
      const double radius = tick.at * d.side / 2;
      d.circles.push_back({centre, radius});
      d.texts.push_back({{centre.x + radius * 0.7071 + 3, centre.y - radius * 0.7071 - 3},
                         "|z| = " + tick.label, Drawing::Anchor::kStart});
    }
    d.texts.push_back({{right - 4, centre.y + 16}, "Re", Drawing::Anchor::kEnd});
    d.texts.push_back({{centre.x + 6, d.top + 14}, "Im", Drawing::Anchor::kStart});
    d.texts.push_back({{right, bottom + 20}, "модуль в логарифмической шкале",
                       Drawing::Anchor::kEnd});
  }

  for (const Mark& mark : marks) {
    const Point at = pixel(frame.Map(mark.value));
    // One point is added for each mark, in input order, so d.marks[i] belongs to marks[i].
    d.marks.push_back(at);
    if (mark.kind == MarkKind::kExact && mark.multiplicity > 1) {
      d.texts.push_back({{at.x + kMarkRadius + 3, at.y - kMarkRadius - 1},
                         "(" + std::to_string(mark.multiplicity) + ")", Drawing::Anchor::kStart});
    }
  }

  // The legend: one line a kind that has marks, above the square.
  double y = 12;
  for (MarkKind kind : {MarkKind::kExact, MarkKind::kFirstBlock, MarkKind::kSecondBlock}) {
    const std::size_t index = static_cast<std::size_t>(kind);
    const bool present = std::any_of(marks.begin(), marks.end(),
                                     [kind](const Mark& m) { return m.kind == kind; });
    // A skipped kind leaves y alone, so the legend has no gaps. Three lines stand at 12, 28 and
    // 44, above the square's top at 64.
    if (!present || index >= names.size()) continue;
    d.legend.push_back({kind, {d.left + kMarkRadius, y}, names[index]});
    y += kLegendStep;
  }
  return d;
}

}  // namespace plane
