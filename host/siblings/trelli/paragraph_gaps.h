// Telling apart the paragraphs of text that no element holds, by the gaps between its lines.
#pragma once

#include <deque>
#include <vector>

#include "host/siblings/trelli/block_lines.h"
#include "host/siblings/trelli/node.h"

namespace host::trelli {

/// Whether a made-up paragraph may be split where `opener` begins: right inside a made-up span of it, or where the
/// text of another kid begins, so that a link stays whole.
bool MayBeginParagraphAt(Node& paragraph, Node* opener);

/// Ends a made-up paragraph before each line that begins with a sequence of its own where the line before is broken,
/// or after a gap that is clearly larger than the leading of the lines around it. The new paragraphs take their
/// places in that of the old one.
void SplitAtParagraphGaps(const std::deque<TextBlock>& blocks);

}  // namespace host::trelli
