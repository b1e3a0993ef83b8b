// The projection of boxes on one axis, from which a page's columns and rows are read.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

/// A closed interval of one axis.
struct RTFSegment {
  KSFixed start = 0;
  KSFixed end = 0;

  [[nodiscard]] bool Overlaps(const RTFSegment& other) const;
};

/// The stretches of an axis that boxes cover, in the order in which each was first met; they are never sorted.
class RTFHistogram {
 public:
  void ProjectRect(const KSFixedRect& box) { Project({box.left, box.right}); }
  void ProjectRect_Y(const KSFixedRect& box) { Project({box.bottom, box.top}); }

  /// Joins, in one pass, the segments that lie at most `tolerance` apart; with 0, those that overlap.
  void Reset(KSFixed tolerance);
  /// Reverses the order of the segments. False when there are none.
  bool Reverse_Y();

  /// Notes the gap between each segment and the next. False when there are fewer than two.
  bool CalculateGap();
  /// The sum of the gaps, shared among the segments. A gap counts against it when its segments are out of order.
  KSFixed AverageGapSize();

  [[nodiscard]] const miVector<RTFSegment>& Segments() const { return segments_; }
  [[nodiscard]] int32_t GetSegNumber() const { return static_cast<int32_t>(segments_.size()); }
  [[nodiscard]] int32_t GetGapNumber() const { return static_cast<int32_t>(gaps_.size()); }
  /// False when there is no such segment.
  bool GetSeg(int32_t index, RTFSegment& segment) const;
  /// 0 when there is no such segment.
  [[nodiscard]] KSFixed GetSegWidth(int32_t index) const;

 private:
  void Project(RTFSegment added);

  miVector<RTFSegment> segments_;
  miVector<RTFSegment> gaps_;
  bool gapsComputed_ = false;
};
