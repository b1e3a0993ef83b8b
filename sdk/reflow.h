// The table "FLOWReflow", which the plug-in Reflow offers. A second copy of it offers "$FLOWReflow".
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(FlowReflow, "FLOWReflow", 1, 2);

/// Whether a page is being reflowed or restored, so that a change to it is none of the user's.
inline constexpr Entry<FlowReflowTable, 1, KSBool()> IsReflowReflowing;
/// Always false, and `rects` is left alone.
inline constexpr Entry<FlowReflowTable, 2, KSBool(MoxObj annot, PDDoc doc, PDPage page, MoxObj* rects)>
    GetPageAnnotRects;
