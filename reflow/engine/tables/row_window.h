// Picks the rows that matter on one page from a table that runs over many.
#pragma once

#include <span>

#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"

/// A table is parsed anew for each of its pages, so reading all of it each time would cost the square of its length.
class RowWindow {
 public:
  /// `pageParents` is the page's entry in the parent tree.
  explicit RowWindow(MoxObj pageParents) : pageParents_(pageParents) {}

  /// All `kids` when they are few. Otherwise those from the first to the last that has content on the page, with some
  /// before them, whose cells may reach down.
  std::span<const MoxObj> Of(std::span<const MoxObj> kids);

 private:
  void FindElementsOnPage();

  MoxObj pageParents_;
  miMap<MoxObj, bool, MoxObjLess> onPage_;
};
