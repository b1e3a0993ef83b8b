// The figures that already have their place on the reflowed page.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/relocation/relox_rec.h"

struct ExistingIllustrationInfoRec {
  MoxObj object;              ///< A figure's element, or that of a table that is placed as one.
  FigurePlacement placement;  ///< About the centre of its box.
  KSFixedPoint placedAt;      ///< Where that centre lands.
};

/// A figure takes its room once, through however many sequences and annotations it is reached.
class ExistingIllustrationListRec {
 public:
  /// Null when the figure has no place yet.
  const ExistingIllustrationInfoRec* Find(MoxObj object) const;
  const ExistingIllustrationInfoRec& Add(const ExistingIllustrationInfoRec& figure);

  size_t Count() const { return order_.size(); }
  /// Forgets all but the first `count`.
  void Truncate(size_t count);

 private:
  miMap<MoxObj, ExistingIllustrationInfoRec, MoxObjLess> figures_;
  miVector<MoxObj> order_;
};
