#pragma once

// The colours and the font of the picture, shared by the window's painting
// and the SVG file so that both look alike.

#include "plane_drawing.h"

namespace plane {

inline constexpr char kGridColour[] = "#c8c8c8";
inline constexpr char kAxisColour[] = "#404040";
inline constexpr char kFontFamily[] = "Liberation Sans, Arial, sans-serif";
inline constexpr double kFontPixels = 12;

// Exact roots dark red, the first block's roots blue, the second's green:
// apart also for the colour-blind by their shapes (disc, cross, square).
inline const char* MarkColour(MarkKind kind) {
  switch (kind) {
    case MarkKind::kExact: return "#b00000";
    case MarkKind::kFirstBlock: return "#0050c8";
    case MarkKind::kSecondBlock: return "#008040";
  }
  return "#000000";
}

}  // namespace plane
