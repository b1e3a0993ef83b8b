/*
 * Collects intervals of one axis and merges those that overlap, which leaves the stretches that
 * boxes cover and the gaps between them. `Project` keeps the segments apart from each other as
 * they come in, while `Reset` later closes small gaps with a tolerance, which a caller can draw
 * from `AverageGapSize`. Order matters, as gaps are taken between neighbours as stored.
 */
#include "export/features/columns/histogram.h"

#include <algorithm>
#include <utility>

#include "export/core/properties/units.h"
#include "foundation/util/rounding.h"

namespace {

void Absorb(RTFSegment& segment, const RTFSegment& other) {
  segment = {std::min(segment.start, other.start), std::max(segment.end, other.end)};
}

bool EndsJustBefore(const RTFSegment& first, const RTFSegment& second, KSFixed tolerance) {
  // The sum is widened to 64 bits, since a coordinate near the limit plus the tolerance could
  // overflow `KSFixed`.
  return first.start <= second.start && first.end <= second.start && int64_t{first.end} + tolerance >= second.start;
}

}  // namespace

bool RTFSegment::Overlaps(const RTFSegment& other) const { return start <= other.end && other.start <= end; }

void RTFHistogram::Project(RTFSegment added) {
  const auto overlapped = [&added](const RTFSegment& segment) { return segment.Overlaps(added); };
  const auto first = std::find_if(segments_.begin(), segments_.end(), overlapped);
  if (first == segments_.end()) {
    segments_.push_back(added);
    return;
  }
  // The segments are apart from each other, so only those that the new one bridges have to be joined.
  Absorb(*first, added);
  // Adding [8, 22] to [0, 10] and [20, 30] leaves [0, 30] in the place of the first; the loop
  // moves the untouched segments up over the absorbed ones.
  auto kept = first + 1;
  for (auto next = kept; next != segments_.end(); ++next) {
    if (overlapped(*next)) {
      Absorb(*first, *next);
    } else {
      *kept++ = *next;
    }
  }
  segments_.erase(kept, segments_.end());
}

void RTFHistogram::Reset(KSFixed tolerance) {
  miVector<RTFSegment> joined;
  for (const RTFSegment& segment : segments_) {
    const auto match = std::find_if(joined.begin(), joined.end(), [&](const RTFSegment& other) {
      if (tolerance == 0) return segment.Overlaps(other);
      return EndsJustBefore(segment, other, tolerance) || EndsJustBefore(other, segment, tolerance);
    });
    if (match == joined.end()) {
      joined.push_back(segment);
    } else {
      Absorb(*match, segment);
    }
  }
  segments_ = std::move(joined);
}

bool RTFHistogram::Reverse_Y() {
  std::reverse(segments_.begin(), segments_.end());
  return !segments_.empty();
}

bool RTFHistogram::CalculateGap() {
  gaps_.clear();
  if (segments_.size() < 2) return false;
  for (size_t i = 1; i < segments_.size(); ++i) gaps_.push_back({segments_[i - 1].end, segments_[i].start});
  gapsComputed_ = true;
  return true;
}

KSFixed RTFHistogram::AverageGapSize() {
  if (!gapsComputed_) CalculateGap();
  int64_t sum = 0;
  for (const RTFSegment& gap : gaps_) sum += int64_t{gap.end} - gap.start;
  // Two segments with a gap of 30 give 30 / 2 = 15, so a lone gap exceeds its average and stays
  // open. The added 1 also keeps the divisor above zero.
  return SaturateToInt32(sum / (GetGapNumber() + 1));
}

bool RTFHistogram::GetSeg(int32_t index, RTFSegment& segment) const {
  if (index < 0 || index >= GetSegNumber()) return false;
  segment = segments_[static_cast<size_t>(index)];
  return true;
}

KSFixed RTFHistogram::GetSegWidth(int32_t index) const {
  RTFSegment segment;
  return GetSeg(index, segment) ? CKSFixedSub(segment.end, segment.start) : 0;
}
