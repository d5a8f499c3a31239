#pragma once

// The picture of the complex plane as a list of shapes in pixels, with no
// Qt: the window paints it, the SVG writer writes it, and a test reads the
// marks' places off it.

#include <string>
#include <vector>

#include "plane_geometry.h"

namespace plane {

// The three kinds of marks: an exact root, a root of the first or of the
// second result block.
enum class MarkKind { kExact, kFirstBlock, kSecondBlock };

struct Mark {
  MarkKind kind = MarkKind::kExact;
  Value value;
  int multiplicity = 1;  // written beside an exact root's mark when above 1
};

struct Point {
  double x = 0;
  double y = 0;  // downwards, as on screen
};

struct Drawing {
  struct Line {
    Point from, to;
    bool axis = false;  // an axis Re = 0 or Im = 0, drawn stronger than the grid
  };
  struct Circle {
    Point centre;
    double radius = 0;
  };
  enum class Anchor { kStart, kMiddle, kEnd };
  struct Text {
    Point at;  // the baseline's start, middle or end
    std::string text;
    Anchor anchor = Anchor::kStart;
  };
  struct LegendEntry {
    MarkKind kind;
    Point at;  // where its sample mark is drawn; the text follows it
    std::string text;
  };

  double width = 0, height = 0;
  // The square the frame maps onto.
  double left = 0, top = 0, side = 0;
  std::vector<Line> lines;
  std::vector<Circle> circles;
  std::vector<Text> texts;
  std::vector<LegendEntry> legend;
  // The centre of each mark, in the order of the marks given.
  std::vector<Point> marks;
};

// Half the size of a mark, in pixels; a pointer this close is on it.
inline constexpr double kMarkRadius = 5;

// Lays out `marks` on `scale` in a picture of width x height pixels. The
// legend names the marks of each kind that occurs (names: exact roots,
// first block, second block).
Drawing Draw(const std::vector<Mark>& marks, Scale scale, double width, double height,
             const std::vector<std::string>& names);

// The picture as an SVG document of the same size.
std::string ToSvg(const Drawing& drawing, const std::vector<Mark>& marks);

}  // namespace plane
