// The operators that draw a table's backgrounds and borders.
#include <array>
#include <initializer_list>
#include <string_view>

#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/text/number_text.h"
#include "reflow/engine/tables/table_rec.h"

namespace {

// Each operand and operator brings its own leading space, so calls can follow one another without
// a separator.
void Append(miString& text, std::initializer_list<KSFixed> operands, std::string_view op) {
  for (const KSFixed operand : operands) text.append(" ").append(Fixed2CharStar(operand));
  text.append(" ").append(op);
}

void AppendColor(miString& text, const t_ReflowRGBColorRec& color, std::string_view op) {
  Append(text, {color.red, color.green, color.blue}, op);
}

void AppendRect(miString& text, const KSFixedRect& rect) {
  Append(text, {rect.left, rect.bottom, RectWidth(rect), RectHeight(rect)}, "re");
}

void DrawBackground(miString& text, const LayoutStyleRec& style, const KSFixedRect& rect) {
  if (!style.backgroundColor.valid) return;
  AppendColor(text, style.backgroundColor, "rg");
  AppendRect(text, rect);
  text += " f\n";
}

// Sets colour and width anew, because neighbouring edges may differ. An edge without a valid
// colour or a positive thickness adds nothing, and the others are still drawn.
void DrawOneEdge(miString& text, const t_ReflowRGBColorRec& color, KSFixed thickness, KSFixedPoint from,
                 KSFixedPoint to) {
  if (!color.valid || thickness <= 0) return;
  AppendColor(text, color, "RG");
  Append(text, {thickness}, "w");
  Append(text, {from.h, from.v}, "m");
  Append(text, {to.h, to.v}, "l S\n");
}

void DrawBorder(miString& text, const LayoutStyleRec& style, const KSFixedRect& rect) {
  if (!style.borderColor.set || !style.borderThickness.set) return;
  const auto& colors = style.borderColor.sides;
  const auto& thicknesses = style.borderThickness.sides;
  // When the four sides agree, index 0 speaks for them all and one stroked rectangle replaces four
  // separate lines.
  if (style.borderColor.uniform && style.borderThickness.uniform) {
    if (thicknesses[0] <= 0) return;
    AppendColor(text, colors[0], "RG");
    Append(text, {thicknesses[0]}, "w");
    AppendRect(text, rect);
    text += " S\n";
    return;
  }
  const KSFixedQuad corners = FixedRectToFixedQuad(rect);
  // The sides are held in the order top, bottom, left, right.
  DrawOneEdge(text, colors[0], thicknesses[0], corners.topLeft, corners.topRight);
  DrawOneEdge(text, colors[1], thicknesses[1], corners.bottomLeft, corners.bottomRight);
  DrawOneEdge(text, colors[2], thicknesses[2], corners.topLeft, corners.bottomLeft);
  DrawOneEdge(text, colors[3], thicknesses[3], corners.topRight, corners.bottomRight);
}

}  // namespace

// `CalculateColumnPositions` leaves top and bottom at zero, so a cell stays out of the drawing
// until `SetTopAndBottom` has given it a height.
bool TableCellRec::IsVisible() const { return extent_ && RectHeight(*extent_) > 0; }

void TableCellRec::BuildBackgroundPatchString(miString& text) const {
  if (!IsVisible()) return;
  DrawBackground(text, LayoutStyleRec(element_, row_.Table().ClassMap()), *extent_);
  // Later painting covers earlier painting, so the nested table comes after the background of the
  // cell that holds it.
  if (nested_) nested_->BuildBackgroundPatchString(text);
}

void TableCellRec::BuildBorderPatchString(miString& text) const {
  if (!IsVisible()) return;
  DrawBorder(text, LayoutStyleRec(element_, row_.Table().ClassMap()), *extent_);
  if (nested_) nested_->BuildBorderPatchString(text);
}

void TableRowRec::BuildBackgroundPatchString(miString& text) const {
  for (const auto& cell : cells_) cell->BuildBackgroundPatchString(text);
}

void TableRowRec::BuildBorderPatchString(miString& text) const {
  for (const auto& cell : cells_) cell->BuildBorderPatchString(text);
}

void TableRec::BuildBackgroundPatchString(miString& text) const {
  // `SetupRow` sets `hasContent_` when the first content asks for its place. A table that received
  // none on this page draws nothing.
  if (!hasContent_) return;
  // The table's own background goes first, or it would hide those of its cells.
  DrawBackground(text, style_, extent_);
  for (const auto& row : rows_) row->BuildBackgroundPatchString(text);
}

void TableRec::BuildBorderPatchString(miString& text) const {
  if (!hasContent_) return;
  for (const auto& row : rows_) row->BuildBorderPatchString(text);
  // The outer border comes last, the reverse of the backgrounds, so that it lies over the cell
  // borders that it meets.
  DrawBorder(text, style_, extent_);
}
