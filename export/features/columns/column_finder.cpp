/*
 * Splits one page into column blocks from the boxes of its nodes. `AddNode` builds two
 * projections, of horizontal and of vertical extents, and `FindBlocks` then chooses between the
 * whole page as one block, a block for each row, or none. For that choice it also projects the
 * upper, middle and lower thirds separately, to see whether the column count holds all the way
 * down. Joining rows on the way changes the stored row projection for good.
 */
#include "export/features/columns/column_finder.h"

#include <algorithm>
#include <cstdlib>

#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/structure/node.h"
#include "export/features/pages/page_rotation.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"

namespace {

constexpr KSFixed kLargestClosedGap = 560000;
// `CloseGaps` reads 0 as a request for the average gap, so this smallest step is what joins only
// segments that all but touch.
constexpr KSFixed kTouching = 1;
/// More columns than this may be the lines of a turned page.
constexpr int32_t kMostColumns = 8;
constexpr int32_t kManyRows = 16;

// In twips.
constexpr int32_t kNarrowNode = 400;
constexpr int32_t kShortNode = 450;
constexpr int32_t kLowRow = 500;

bool IsBlank(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  const Kids kids(node);
  for (TrelliNode kid : kids) {
    if (IsMarkedContent(kid) || HasType(kid, {PdfMC_K, MC_K})) {
      CKSText text = NodeText(kid);
      text.stripSpaces(false);
      return text.isEmpty();
    }
    if (!IsBlank(kid, depth + 1)) return false;
  }
  // An element without kids doesn't count as blank, so even a narrow one still adds its box to the
  // columns.
  return !kids.empty();
}

/// Whether a row of `count` nodes is a line with gaps in it, such as a running head, and not the top of columns.
bool IsBrokenLine(int32_t count, int32_t shortCount, bool manyRows) {
  // Four nodes that are all single lines pass here. Five nodes with two single lines among them
  // pass the next test only on a page of many rows, where the limit is 5 instead of 3.
  if (count == shortCount && count <= 4) return true;
  return shortCount <= 2 && count <= (manyRows ? 5 : 3);
}

void AddColumns(RTFColBlock& block, const RTFHistogram& columns) {
  for (int32_t column = 0; column < columns.GetSegNumber(); ++column) block.SetColWidths(columns.GetSegWidth(column));
}

}  // namespace

void CloseGaps(RTFHistogram& histogram, bool reverse, KSFixed tolerance) {
  if (histogram.GetSegNumber() < 2) return;
  if (reverse) histogram.Reverse_Y();
  // Gaps of 10 and 50 between three segments average 60 / 3 = 20, so the first is closed and the
  // second stays open. The order must be ascending by now, since a gap read backwards counts as
  // negative.
  histogram.Reset(tolerance != 0 ? tolerance : std::min(histogram.AverageGapSize(), kLargestClosedGap));
  if (reverse) histogram.Reverse_Y();
}

bool TestMergeSegs(const RTFHistogram& upper, const RTFHistogram& lower) {
  const miVector<RTFSegment>& above = upper.Segments();
  const miVector<RTFSegment>& below = lower.Segments();
  if (above.size() != below.size()) return false;
  // Segments are paired by index. [0, 10] and [20, 30] line up with [0, 12] and [22, 30], but not
  // with [0, 20] and [22, 30], whose first segment touches the second one above.
  for (size_t i = 0; i < above.size(); ++i) {
    for (size_t j = 0; j < below.size(); ++j) {
      if (i != j && above[i].Overlaps(below[j])) return false;
    }
  }
  return true;
}

bool TestAddBlock(const RTFHistogram& columns, KSFixed left, KSFixed right) {
  const miVector<RTFSegment>& segments = columns.Segments();
  // With columns [0, 200] and [220, 420], a stretch from 190 to 230 bridges the gutter, while one
  // from 0 to 210 only reaches into it. Fewer than two columns have no gutter to bridge.
  const auto bridged = [=](const RTFSegment& a, const RTFSegment& b) { return left <= a.end && right >= b.start; };
  return std::adjacent_find(segments.begin(), segments.end(), bridged) == segments.end();
}

bool CheckEmptyNode(TrelliNode node) { return IsBlank(node, 0); }

void ColumnFinder::AddNode(TrelliNode node) {
  const KSFixedRect box = NodeBox(node);
  if (nodes_.empty()) area_ = box;
  nodes_.push_back({node, box});
  columns_.ProjectRect(box);
  rows_.ProjectRect_Y(box);
  MergeRects(&area_, &box);
}

miVector<RTFColBlock> ColumnFinder::FindBlocks(RTFContext& ctx) {
  if (nodes_.empty()) return {};
  if (ctx.rotation.rotated && (ctx.rotation.angle == 90 || ctx.rotation.angle == 270)) {
    // On a page turned by a quarter, the vertical extents play the part of columns.
    return rows_.GetSegNumber() > 1 ? WholePage(rows_) : miVector<RTFColBlock>();
  }
  Thirds thirds = ProjectThirds();
  if (columns_.GetSegNumber() > 1) return BlocksOfColumns(thirds, ctx);

  // Something spans the page, yet some of its rows may be set in columns.
  if (rows_.GetSegNumber() > 1) JoinAlignedRows(thirds);
  if (rows_.GetSegNumber() > 1) return BlocksOfRows({.skippedHeight = kLowRow, .mostShortNodes = 4});
  return WholePage(columns_);
}

ColumnFinder::Thirds ColumnFinder::ProjectThirds() const {
  const int64_t height = int64_t{area_.top} - area_.bottom;
  const KSFixed upperLine = SaturateToInt32(area_.bottom + 2 * height / 3);
  const KSFixed lowerLine = SaturateToInt32(area_.bottom + height / 3);
  Thirds thirds = {{{{area_.left, area_.top, area_.right, SaturateToInt32(int64_t{upperLine} + 1)}},
                    {{area_.left, upperLine, area_.right, SaturateToInt32(int64_t{lowerLine} + 1)}},
                    {{area_.left, lowerLine, area_.right, area_.bottom}}}};
  for (const PlacedNode& placed : nodes_) {
    // A node that reaches across the line between two thirds is counted in the upper one alone, as
    // the first match ends the search.
    const auto met = [&placed](const Third& third) { return IntersectRect(&third.band, &placed.box); };
    const auto third = std::find_if(thirds.begin(), thirds.end(), met);
    if (third != thirds.end()) third->columns.ProjectRect(placed.box);
  }
  for (Third& third : thirds) CloseGaps(third.columns, false, kTouching);
  return thirds;
}

miVector<RTFColBlock> ColumnFinder::BlocksOfColumns(const Thirds& thirds, RTFContext& ctx) const {
  const int32_t count = columns_.GetSegNumber();
  const bool oneRow = rows_.GetSegNumber() == 1;
  const bool uniform = std::all_of(thirds.begin(), thirds.end(), [=](const Third& third) {
    return oneRow ? third.columns.GetSegNumber() <= count : third.columns.GetSegNumber() == count;
  });
  if (uniform) {
    // Many columns, or one for each node, may be text lines set sideways; `CheckPageRotate` then
    // decides from the first node whether the page gets no blocks.
    const bool mayBeLines = count > kMostColumns || static_cast<size_t>(count) == nodes_.size();
    if (mayBeLines && CheckPageRotate(nodes_.front().node, ctx)) return {};
    return WholePage(columns_);
  }
  if (!oneRow) return BlocksOfRows({.mostShortNodes = 2});
  return thirds[1].columns.GetSegNumber() == count ? WholePage(columns_) : miVector<RTFColBlock>();
}

void ColumnFinder::JoinAlignedRows(Thirds& thirds) {
  auto& [top, middle, bottom] = thirds;
  const int32_t inTop = top.columns.GetSegNumber();
  const int32_t inMiddle = middle.columns.GetSegNumber();
  const int32_t inBottom = bottom.columns.GetSegNumber();
  if (inMiddle > 1 && inTop == inMiddle && inBottom < inMiddle) {
    JoinThirds(top, middle);
  } else if (inMiddle > 1 && inBottom == inMiddle && inTop < inMiddle) {
    JoinThirds(middle, bottom);
  } else {
    // Rows are met from the top down while the axis grows upwards. Met as [700, 720] and [600,
    // 690], they would give a gap of 600 - 720 = -120; reversed, it is 700 - 690 = 10.
    CloseGaps(rows_, true, 0);
  }
}

void ColumnFinder::JoinThirds(Third& upper, const Third& lower) {
  if (!TestMergeSegs(upper.columns, lower.columns)) return;
  KSFixedRect region = upper.band;
  MergeRects(&region, &lower.band);
  ExpandDown(upper.columns, region);
  // The joined region bridges the rows it covers, so they merge into one and yield one block.
  rows_.ProjectRect_Y(region);
}

miVector<RTFColBlock> ColumnFinder::BlocksOfRows(const RowRules& rules) const {
  miVector<RTFColBlock> blocks;
  for (const RTFSegment& row : rows_.Segments()) {
    if (rules.skippedHeight && TwipsBetween(row.start, row.end) <= *rules.skippedHeight) continue;
    // A row's end is its upper edge, because `ProjectRect_Y` runs from bottom to top.
    const KSFixedRect region{area_.left, row.end, area_.right, row.start};
    RTFHistogram columns;
    const std::optional<Band> band = MapColBlocks_X(region, columns, rows_.GetSegNumber() >= kManyRows);
    if (!band) continue;
    CloseGaps(columns, false, 0);
    RTFColBlock& block = blocks.emplace_back(region, band->first, band->last);
    if (band->shortCount == 0 || band->shortCount > rules.mostShortNodes) {
      AddColumns(block, columns);
    } else {
      block.SetColWidths(RectWidth(area_));
    }
  }
  return blocks;
}

miVector<RTFColBlock> ColumnFinder::WholePage(const RTFHistogram& columns) const {
  RTFColBlock block(area_, nodes_.front().node, nodes_.back().node);
  AddColumns(block, columns);
  return {block};
}

void ColumnFinder::ExpandDown(RTFHistogram& columns, KSFixedRect& region) const {
  for (const auto& [node, box] : nodes_) {
    if (IntersectRect(&region, &box)) {
      columns.ProjectRect(box);
    } else if (TestAddBlock(columns, box.left, box.right)) {
      columns.ProjectRect(box);
      MergeRects(&region, &box);
    }
  }
}

// The region is a copy: it grows for the test alone, and the caller gets back just the columns.
bool ColumnFinder::ExpandUp(RTFHistogram& columns, KSFixedRect region) const {
  for (auto placed = nodes_.rbegin(); placed != nodes_.rend(); ++placed) {
    const KSFixedRect& box = placed->box;
    if (!IntersectRect(&region, &box)) {
      if (!TestAddBlock(columns, box.left, box.right)) break;
      MergeRects(&region, &box);
    }
    columns.ProjectRect(box);
  }
  return !nodes_.empty();
}

std::optional<ColumnFinder::Band> ColumnFinder::MapColBlocks_X(const KSFixedRect& region, RTFHistogram& columns,
                                                               bool manyRows) const {
  Band band;
  int32_t count = 0;
  for (const auto& [node, box] : nodes_) {
    if (!IntersectRect(&region, &box)) continue;
    if (count++ == 0) band.first = node;
    // A span doesn't replace a last node already found; it counts only when nothing precedes it.
    if (band.last == nullptr || !HasType(node, {Span_K, ParagraphSpan_K})) band.last = node;
    if (std::abs(HeightInTwips(box)) < kShortNode) ++band.shortCount;
    // A narrow blank node would add a column where no text stands, so it is left out, though it
    // still counts as a node of the row.
    if (WidthInTwips(box) >= kNarrowNode || !CheckEmptyNode(node)) columns.ProjectRect(box);
  }
  if (count == 0) return std::nullopt;
  // 0 tells `BlocksOfRows` to trust the projected columns.
  if (columns.GetSegNumber() == 1 || !IsBrokenLine(count, band.shortCount, manyRows)) band.shortCount = 0;
  return band;
}

std::optional<ColumnFinder::Band> ColumnFinder::MapColBlocks_Y(const KSFixedRect& region, RTFHistogram& rows) const {
  std::optional<Band> band;
  for (const auto& [node, box] : nodes_) {
    if (!IntersectRect(&region, &box)) continue;
    rows.ProjectRect_Y(box);
    if (!band) band = Band{.first = node};
    band->last = node;
  }
  return band;
}
