/*
 * Turns a finished layout into SVG text by appending elements to one string. ToSvg writes them in
 * painting order, since SVG covers earlier elements with later ones: white ground, grid lines and
 * circles, labels, marks, legend. Number formats coordinates and sizes, and Escaped encodes the
 * labels' text. Places come from the drawing but kinds from the marks, so both arguments must list
 * the marks in the same order.
 */
#include <cstdio>
#include <string>

#include "plane_drawing.h"
#include "plane_style.h"

namespace plane {
namespace {

// Two decimals: a hundredth of a pixel is finer than any screen, and the
// text is the same on every machine.
std::string Number(double v) {
  char buffer[32];
  // snprintf cuts at 31 characters instead of overrunning the buffer; 27 digits before the point
  // still fit with a minus sign.
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

std::string Escaped(const std::string& text) {
  std::string out;
  // One pass over the input, so the ampersand of an entity just written is not escaped again.
  // Bytes of multi-byte UTF-8 letters match no case and pass unchanged.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string XY(const char* x, const char* y, Point p) {
  return std::string(" ") + x + "=\"" + Number(p.x) + "\" " + y + "=\"" + Number(p.y) + "\"";
}

void AppendMark(std::string& svg, MarkKind kind, Point at) {
  const double r = kMarkRadius;
  const std::string colour = MarkColour(kind);
  switch (kind) {
    case MarkKind::kExact:
      svg += "<circle" + XY("cx", "cy", at) + " r=\"" + Number(r) + "\" fill=\"" + colour +
             "\" stroke=\"none\"/>\n";
      break;
    case MarkKind::kFirstBlock:
      // The strokes cross at the centre: for a mark at (100, 50) they run from (95, 45) to (105,
      // 55) and from (95, 55) to (105, 45).
      svg += "<path d=\"M" + Number(at.x - r) + " " + Number(at.y - r) + " L" + Number(at.x + r) +
             " " + Number(at.y + r) + " M" + Number(at.x - r) + " " + Number(at.y + r) + " L" +
             Number(at.x + r) + " " + Number(at.y - r) + "\" stroke=\"" + colour +
             "\" stroke-width=\"2\" fill=\"none\"/>\n";
      break;
    case MarkKind::kSecondBlock:
      svg += "<rect x=\"" + Number(at.x - r) + "\" y=\"" + Number(at.y - r) + "\" width=\"" +
             Number(2 * r) + "\" height=\"" + Number(2 * r) + "\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\" fill=\"none\"/>\n";
      break;
  }
}

}  // namespace

std::string ToSvg(const Drawing& d, const std::vector<Mark>& marks) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(d.width) +
         "\" height=\"" + Number(d.height) + "\" viewBox=\"0 0 " + Number(d.width) + " " +
         Number(d.height) + "\" font-family=\"" + std::string(kFontFamily) + "\" font-size=\"" +
         Number(kFontPixels) + "\">\n";
  // This rect has no x attribute: the saving test counts rects that open with x as second-block
  // marks.
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (const Drawing::Line& line : d.lines) {
    svg += "<line" + XY("x1", "y1", line.from) + XY("x2", "y2", line.to) + " stroke=\"" +
           std::string(line.axis ? kAxisColour : kGridColour) + "\" stroke-width=\"" +
           (line.axis ? "1.5" : "1") + "\"/>\n";
  }
  for (const Drawing::Circle& circle : d.circles) {
    svg += "<circle" + XY("cx", "cy", circle.centre) + " r=\"" + Number(circle.radius) +
           "\" stroke=\"" + std::string(kGridColour) + "\" fill=\"none\"/>\n";
  }
  for (const Drawing::Text& text : d.texts) {
    const char* anchor = text.anchor == Drawing::Anchor::kStart    ? "start"
                         : text.anchor == Drawing::Anchor::kMiddle ? "middle"
                                                                   : "end";
    svg += "<text" + XY("x", "y", text.at) + " text-anchor=\"" + anchor + "\">" +
           Escaped(text.text) + "</text>\n";
  }
  for (std::size_t i = 0; i < marks.size() && i < d.marks.size(); ++i) {
    AppendMark(svg, marks[i].kind, d.marks[i]);
  }
  for (const Drawing::LegendEntry& entry : d.legend) {
    AppendMark(svg, entry.kind, entry.at);
    // The text starts 2 * 5 + 4 = 14 pixels right of the sample's centre, its baseline 4 below it.
    // PlaneWidget::Paint uses the same offsets, so change both together.
    svg += "<text" + XY("x", "y", Point{entry.at.x + 2 * kMarkRadius + 4, entry.at.y + 4}) + ">" +
           Escaped(entry.text) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace plane
