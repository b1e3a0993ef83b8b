// Relocation records that wait for their line, block or page to be settled.
#pragma once

#include <span>

#include "foundation/memory/containers.h"
#include "reflow/engine/relocation/relox_rec.h"

/// Ordered by start offset. Its storage is used again for the records that follow.
class ReloX_Q {
 public:
  static constexpr int32_t kEveryOffset = INT32_MAX;

  /// Of two records with one start offset the later is dropped, unless it moves an annotation.
  void Add(const ReloX_Rec& record);
  /// Lengthens the last record by `next`, when it ends at `previousEnd` and is moved in the same way.
  bool UpdateLastIndexAfter(int32_t previousEnd, const ReloX_Rec& next);

  /// The records that start at `lastOffset` or before it.
  std::span<const ReloX_Rec> Through(int32_t lastOffset) const;
  void FreeThrough(int32_t lastOffset);
  void FreeAll() { records_.clear(); }

 private:
  miVector<ReloX_Rec> records_;
};
