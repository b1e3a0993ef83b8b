// Walks a sequence of text: lays out its strings, and patches out what the new layout replaces.
#pragma once

#include <string_view>

class ContextRec;

// The cursor goes from the sequence's BDC to its EMC.

/// Removes the positioning, the spacing, the kerning and the graphics. The units of `actualText` stand for the first
/// characters.
void Reflow_TextObject(ContextRec& ctx, std::u16string_view actualText = {});
/// Only tells the ruby that is being scanned how large the sequence is.
void Measure_TextObject(ContextRec& ctx);
