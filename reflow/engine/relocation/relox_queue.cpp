/*
 * Holds relocation records sorted by start offset, so that those up to an offset form a prefix
 * that one binary search finds for adding, reading and freeing.
 */
#include "reflow/engine/relocation/relox_queue.h"

#include <algorithm>

#include "reflow/content/errors/debug_note.h"

void ReloX_Q::Add(const ReloX_Rec& record) {
  const std::span<const ReloX_Rec> earlier = Through(record.start);
  const bool isDuplicate = !earlier.empty() && earlier.back().start == record.start;
  // With starts 5 and 9 queued, another 9 finds its equal at the back of the prefix and is
  // dropped, while an annotation goes in right behind it.
  if (isDuplicate && record.how != ReloX_How::kAnnot) return;
  records_.insert(records_.begin() + std::ssize(earlier), record);
}

bool ReloX_Q::UpdateLastIndexAfter(int32_t previousEnd, const ReloX_Rec& next) {
  // An end of 0 never merges, even with a record that ends at 0.
  if (previousEnd == 0 || records_.empty() || records_.back().end != previousEnd) return false;
  ReloX_Rec& last = records_.back();
  if (last.how != next.how) {
    DebugKVAlertNote("In UpdateLastIndexAfter, merge but index mis-match");
    return false;
  }
  last.end = next.end;
  last.graphic.endMatrix = next.graphic.endMatrix;
  last.graphic.endsText = next.graphic.endsText;
  return true;
}

std::span<const ReloX_Rec> ReloX_Q::Through(int32_t lastOffset) const {
  return {records_.begin(), std::ranges::upper_bound(records_, lastOffset, {}, &ReloX_Rec::start)};
}

void ReloX_Q::FreeThrough(int32_t lastOffset) {
  records_.erase(records_.begin(), records_.begin() + std::ssize(Through(lastOffset)));
}
