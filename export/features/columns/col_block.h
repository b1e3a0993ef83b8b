// A stretch of a page's text that is set in one number of columns.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"
#include "sdk/trelli.h"

class RTFContext;

class RTFColBlock {
 public:
  RTFColBlock() = default;
  RTFColBlock(const KSFixedRect& region, TrelliNode first, TrelliNode last)
      : area(region), firstNode(first), lastNode(last) {}

  /// Adds a column.
  void SetColWidths(KSFixed width) { widths_.push_back(width); }
  /// 0 when there is no such column.
  KSFixed GetColWidths(int32_t column) const {
    return column >= 0 && column < ColumnCount() ? widths_[static_cast<size_t>(column)] : 0;
  }
  /// 0 for the block that stands for none.
  int32_t ColumnCount() const { return static_cast<int32_t>(widths_.size()); }

  /// A block keeps no text of its own, so there is nothing to collect.
  static bool CollectTextBlocks(TrelliNode, RTFContext&, bool) { return true; }

  KSFixedRect area;
  TrelliNode firstNode = nullptr;
  TrelliNode lastNode = nullptr;

 private:
  miVector<KSFixed> widths_;
};
