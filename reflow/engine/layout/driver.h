// Decides from the structure above a piece of content whether it is laid out as a table, ruby, a figure or text.
#pragma once

#include "reflow/engine/context/phases.h"
#include "reflow/engine/structure/ls_kid.h"

class ContextRec;

/// Lays out the sequence of `kid`, whose BDC was just read, and leaves the cursor on its EMC. `sequenceStart` is the
/// offset of its tag, and `textObjectStart` that of a BT before it which is still open, or -1.
///
/// Or the cursor went back to the start of a table or ruby instead, and the sequence will come again.
Reading Process_LSE_MCID(ContextRec& ctx, const LSKidRec& kid, int32_t sequenceStart, int32_t textObjectStart);

/// Lays out an annotation that belongs to a figure or a table. False when it was left alone.
bool Process_LSE_Annot(ContextRec& ctx, const LSKidRec& kid, MoxObj annot);
