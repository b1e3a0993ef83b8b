// Divides one page into blocks of columns, by projecting the boxes of its paragraphs on both axes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "export/features/columns/col_block.h"
#include "export/features/columns/histogram.h"

class RTFContext;

/// Joins the segments that lie at most `tolerance` apart; with 0, the average gap up to about 8.5 points. `reverse` is
/// for rows, whose reading order runs against their axis.
void CloseGaps(RTFHistogram& histogram, bool reverse, KSFixed tolerance);
/// Whether the columns of two bands line up one to one.
bool TestMergeSegs(const RTFHistogram& upper, const RTFHistogram& lower);
/// Whether the stretch from `left` to `right` bridges no gutter.
bool TestAddBlock(const RTFHistogram& columns, KSFixed left, KSFixed right);
/// Whether all the text below `node` is blank, as far as the first marked content of each element tells.
bool CheckEmptyNode(TrelliNode node);

class ColumnFinder {
 public:
  /// The nodes that lie in a region of the page.
  struct Band {
    TrelliNode first = nullptr;
    TrelliNode last = nullptr;
    /// How many are single lines, if they are so few that they make no columns; otherwise 0.
    int32_t shortCount = 0;
  };

  /// Takes the page's nodes in reading order.
  void AddNode(TrelliNode node);
  /// The blocks in the order in which they begin. Rows too low to matter belong to none.
  miVector<RTFColBlock> FindBlocks(RTFContext& ctx);

  /// Adds to `columns` and `region` every node that lies in the region or bridges no gutter.
  void ExpandDown(RTFHistogram& columns, KSFixedRect& region) const;
  /// The same from the last node back, until one bridges a gutter. False without nodes.
  bool ExpandUp(RTFHistogram& columns, KSFixedRect region) const;
  /// Project the nodes that meet `region` on one axis. Nothing when there are none.
  std::optional<Band> MapColBlocks_X(const KSFixedRect& region, RTFHistogram& columns, bool manyRows) const;
  std::optional<Band> MapColBlocks_Y(const KSFixedRect& region, RTFHistogram& rows) const;

 private:
  struct PlacedNode {
    TrelliNode node = nullptr;
    KSFixedRect box;
  };
  struct Third {
    KSFixedRect band;
    RTFHistogram columns;
  };
  /// From the top down.
  using Thirds = std::array<Third, 3>;
  struct RowRules {
    std::optional<int32_t> skippedHeight;  ///< In twips.
    int32_t mostShortNodes = 0;            ///< A row of no more single lines than this is one column.
  };

  Thirds ProjectThirds() const;
  miVector<RTFColBlock> BlocksOfColumns(const Thirds& thirds, RTFContext& ctx) const;
  void JoinAlignedRows(Thirds& thirds);
  void JoinThirds(Third& upper, const Third& lower);
  miVector<RTFColBlock> BlocksOfRows(const RowRules& rules) const;
  miVector<RTFColBlock> WholePage(const RTFHistogram& columns) const;

  miVector<PlacedNode> nodes_;
  KSFixedRect area_;
  RTFHistogram columns_;
  RTFHistogram rows_;
};
