// The operators that move a piece of content.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/engine/relocation/relox_rec.h"

/// Interrupts the string or array that `record` begins in, and takes it up again at `origin` in page space. A
/// decoration is drawn over `width`.
miString TextPatch(const ReloX_Rec& record, KSFixedPoint origin, KSFixed width);

// What goes before and behind a graphic piece, to carry it by `move` in page space.
miString GraphicStartPatch(const ReloX_Rec& record, const floatmatrix_s& move);
miString GraphicEndPatch(const ReloX_Rec& record, const floatmatrix_s& move);
