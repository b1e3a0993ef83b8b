// The measures by which the drawings of a page are told apart.
#pragma once

#include "host/pdf/geometry.h"

namespace host::tagwright {

// In points.
/// How close the parts of one drawing come to each other.
inline constexpr double kReach = 3;
/// Below this on either side, a drawing is too small to be a diagram, as a glyph or a bullet is.
inline constexpr double kSmallestDiagram = 18;
/// A line, drawn whole or as dots, is no thicker than a pen.
inline constexpr double kThickestLine = 3;

/// The share of a page from which on a plain rectangle, or an image under text, is a background.
inline constexpr double kBackgroundShare = 0.6;

inline double AreaOf(const Rect& rect) { return rect.HasArea() ? rect.Width() * rect.Height() : 0; }

inline Rect Grown(const Rect& box, double margin) {
  return {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
}

}  // namespace host::tagwright
