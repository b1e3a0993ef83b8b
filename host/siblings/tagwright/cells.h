// Telling whether pieces of text stand in the cells that drawings rule, in one sweep over them.
#pragma once

#include <span>

#include "host/pdf/geometry.h"

namespace host::tagwright {

/// Whether each point stands within a box that has an area, or between two boxes on opposite sides of it, one above
/// and one below it or one left and one right of it, that reach across it. Edges count as within.
bool AreInCells(std::span<const Rect> boxes, std::span<const Point> points);

}  // namespace host::tagwright
