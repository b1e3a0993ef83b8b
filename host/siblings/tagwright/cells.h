// Telling whether pieces of text, or boxes, stand in the cells that drawings rule, in one sweep over them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/pdf/geometry.h"

namespace host::tagwright {

/// Whether each point stands within a box that has an area, or between two boxes on opposite sides of it, one above
/// and one below it or one left and one right of it, that reach across it. Edges count as within.
bool AreInCells(std::span<const Rect> boxes, std::span<const Point> points);

/// A level line at `at` up the page from `from` to `to` across it, or an upright one at `at` across the page from
/// `from` to `to` up it; and the box among those asked about whose edge it is, if it is one.
struct RuledLine {
  bool level = false;
  double at = 0;
  double from = 0;
  double to = 0;
  std::optional<uint32_t> edgeOf;
};

/// Of each box, whether it stands within a cell that the lines rule, as a boxed word or a shaded box stands within the
/// cell of a table that holds it: on each side of its middle, the nearest line across that is none of its own edges
/// stands at its edge or beyond it, beyond it by more than `leeway` on two opposite sides at least, and is a rule or
/// the edge of a box that holds it. A box that reaches across its cell from edge to edge parts the cell, as a rule
/// does. The edge of a box beside it, as of the next cell where cells each draw their own edges or of the next shaded
/// glyph of a chart, makes it none, and so does a line inside it that is no edge of a box that it holds. Boxes that
/// touch or hold each other are also asked about as one, the box around them, so long as they do not touch both
/// across and up, as the cells of a grid drawn a box for each do, nor reach from the left edge of the cell to its right
/// one, as the shading of a row does, nor hold text (`holdsText`, of each box) in two of them that hold no other, as
/// the shaded cells of a row do: each stands within a cell where they all do.
std::vector<bool> StandWithinCells(std::span<const Rect> boxes, const std::vector<bool>& holdsText,
                                   std::span<const RuledLine> lines, double leeway);

}  // namespace host::tagwright
