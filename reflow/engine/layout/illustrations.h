// Figures keep their drawing, and are moved and scaled as one piece.
#pragma once

#include <optional>

#include "reflow/engine/relocation/relox_rec.h"
#include "reflow/engine/structure/layout_style.h"

class ContextRec;

/// How a box goes into a width, once the page's rotation is applied to it.
struct IllustrationFit {
  KSFixed scale = kFixedOne;
  KSFixed width = 0;
  KSFixed height = 0;
  KSFixed alignmentShift = 0;  ///< From the start of the width that it was given.
};

/// The box shrinks to `target`, and grows to it only for the alignment "FullWidth".
IllustrationFit NeededToFrom(const KSFixedRect& box, int32_t rotation, KSAtom alignment, KSFixed target);

// These lay out the current sequence as a part of the figure `element`, whose `style` has a box. The cursor goes from
// its BDC to its EMC.

void Reflow_BlockIllustration(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style);
/// At the start of the current paragraph, whose lines then run beside it.
void Place_DropCap(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style);
/// In the current line, like a large character.
void Place_InlineIllustration(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style);

// These lay out an annotation of the figure instead, and leave the cursor alone.

void Place_BlockAnnot(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style, MoxObj annot);
void Place_InlineAnnot(ContextRec& ctx, MoxObj element, const LayoutStyleRec& style, MoxObj annot);
