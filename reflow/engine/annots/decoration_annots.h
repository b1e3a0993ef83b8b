// What becomes of the annotations that were not laid out with the content.
#pragma once

#include "sdk/types.h"

enum class AnnotAction : uint16_t {
  kHideAndRemove = 0,  ///< Also moves it out of sight.
  kLeave = 1,
  kMove = 3,  ///< It keeps its size and its relative place on the page.
  kHide = 4,  ///< Links and text markup are shown again once their text is placed.
};

/// By its subtype.
AnnotAction GetActionForAnnot(MoxObj annot);

/// `before` is the page's crop box, and `after` the one that it gets. A pop-up fares as the annotation that it is for.
void HandleDecorationAnnots(PDPage page, const KSFixedRect& before, const KSFixedRect& after);
