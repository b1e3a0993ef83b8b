// Begins and ends the paragraphs of the column.
#pragma once

#include "reflow/engine/structure/ls_kid.h"

class ContextRec;
class RelocRec;

/// The space between a drop cap and the paragraph below it.
inline constexpr KSFixed kDropCapGap = 10 * kFixedOne;

/// Makes the block `element` the current paragraph, of which `kid` is to be laid out.
void Para_SwitchTo(ContextRec& ctx, MoxObj element, const LSKidRec& kid);
/// Sets the last line of the current paragraph, and notes the space below it.
void Para_SwitchFrom(ContextRec& ctx);
/// Goes on in `element` when it is the recent paragraph, and switches to it otherwise.
void Para_Enter(ContextRec& ctx, MoxObj element, const LSKidRec& kid);
/// Ends the current paragraph, such that any further content of its element begins a new one.
void Para_Close(ContextRec& ctx);

/// Ends the line after the pending word. False when it was empty.
bool Settle_AllLines(RelocRec& reloc);
