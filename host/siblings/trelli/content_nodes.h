// Making the nodes of marked content, with the spans around them.
#pragma once

#include <deque>
#include <vector>

#include "host/siblings/trelli/block_lines.h"
#include "host/siblings/trelli/node.h"
#include "host/siblings/trelli/page_digest.h"
#include "host/siblings/trelli/text_frames.h"

namespace host::trelli {

/// Appends a node for each piece of text, within a made-up span for each run of one style, and one for the drawings.
/// Returns the nodes with text.
std::vector<Node*> AppendContent(Node& parent, int32_t page, const Content& content);

/// Puts the runs of a paragraph that goes on in another column or on another page into two made-up spans, one for
/// either place. A client can then place each as a whole.
void GroupRunsByPlace(Node& paragraph);

/// Appends a made-up paragraph or figure that has no content yet.
Node& AppendBlock(Node& parent, int32_t page, bool isFigure = false);
/// The lines of inferred paragraphs, and the figures beside which they may run.
struct InferredLines {
  std::deque<TextBlock> blocks;
  std::vector<const Node*> figures;
  DrawnBoxes drawn;  ///< The rules and boxes of the pages.
};

/// Appends the inferred blocks of a page, within elements for the groups that hold them, and adds their lines, and the
/// page's rules and boxes, to `lines` when it is given.
void AppendBlocks(Node& parent, int32_t page, const InferredPage& inferred, InferredLines* lines = nullptr);

}  // namespace host::trelli
