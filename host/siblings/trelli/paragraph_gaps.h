// Telling apart the paragraphs of text that no element holds, by the gaps between its lines.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/trelli/node.h"

namespace host::trelli {

struct RunLine {
  GlyphPlace place;  ///< Of its largest glyph.
  int32_t page = -1;
  /// The text that begins the line when a sequence of its own does; null when the text before goes on in it.
  Node* opener = nullptr;
};

/// A paragraph that stands for runs and inline elements, with its lines as they were added.
struct MadeUpParagraph {
  Node* node = nullptr;
  std::vector<RunLine> lines;
};

/// Adds the lines of `passage`, whose text on `page` begins at `leaf`. With `goesOnLine` its first line is the last
/// one of the paragraph so far.
void AddLines(MadeUpParagraph& paragraph, const Passage& passage, int32_t page, Node& leaf, bool goesOnLine);

/// Ends a paragraph before each line that begins with a sequence of its own after a gap that is clearly larger than
/// the leading of the lines that the paragraph's parent holds. The new paragraphs take their places in that parent.
void SplitAtParagraphGaps(const std::deque<MadeUpParagraph>& paragraphs);

}  // namespace host::trelli
