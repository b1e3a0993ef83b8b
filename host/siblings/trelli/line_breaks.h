// Telling the lines that the page breaks from those that only wrap.
#pragma once

#include <deque>
#include <unordered_set>
#include <vector>

#include "host/siblings/trelli/block_lines.h"
#include "host/siblings/trelli/text_frames.h"

namespace host::trelli {

/// Marks each line of the blocks that the page breaks the line before: the line before ends where a line may end, and
/// the first word of this one, after the blank that the line before sets, would have fit at its end within the room
/// that it had; or the line before is a heading set apart by its type. The room reaches as far as the block's lines,
/// or, right inside one of the `browserBoxes`, as the widest line of that box on the page: its column. Outside those
/// boxes, a block has the room of the page's column that it stands in, where that column stays clear of the text beside
/// the block, and a block in a fixed pitch reaches as far as its column on the page. On a page not set in columns,
/// running text has the room of the frame of the page's text, which its lines, the rules and boxes `drawn` on it and
/// the lines of pages set alike show, even where no line reaches it. None reaches past one of the `figures` beside the
/// line. Lines are measured as their page is shown, turned or not. A line that breaks within an element's text begins
/// with a line feed in place of the blank before it; in a made-up paragraph, one that begins with a sequence of its own
/// begins a paragraph instead.
void KeepLineBreaks(std::deque<TextBlock>& blocks, const std::unordered_set<const Node*>& browserBoxes,
                    const std::vector<const Node*>& figures, const DrawnBoxes& drawn = {});

}  // namespace host::trelli
