// Telling the lines that the page breaks from those that only wrap.
#pragma once

#include <deque>
#include <unordered_set>

#include "host/siblings/trelli/block_lines.h"

namespace host::trelli {

/// Marks each line of the blocks that the page breaks the line before: the line before ends in a blank, and the
/// first word of this one, with a blank, would have fit at its end within the width of the block's lines. A block
/// right inside one of the `browserBoxes` may reach as far as the widest line of that box on the page: its column.
/// A line that breaks within an element's text begins with a line feed in place of the blank before it; in a made-up
/// paragraph, one that begins with a sequence of its own begins a paragraph instead.
void KeepLineBreaks(std::deque<TextBlock>& blocks, const std::unordered_set<const Node*>& browserBoxes);

}  // namespace host::trelli
