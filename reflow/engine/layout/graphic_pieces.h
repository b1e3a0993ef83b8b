// Cuts the drawing of a figure or an artifact into pieces, each of which can be moved on its own.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/engine/layout/moved_clips.h"
#include "reflow/engine/relocation/relox_rec.h"

enum class DrawingKind : uint8_t {
  kFigure,        ///< The artifacts inside it are deleted, unless they are keepers with a box.
  kPageArtifact,  ///< It survives whole. Text outside a text object raises.
};

/// Reads from the BDC of the owner's sequence to its EMC. The pieces are paths, XObjects, shadings, inline images and
/// text objects. A text object that the sequence begins or ends in is cut there.
miVector<ReloX_Rec> ParseIllustrationElements(ContextRec& ctx, const DrawingOwner& owner,
                                              DrawingKind kind = DrawingKind::kFigure);
