// The lines of a block's text, as its passages are read: where each begins and ends, and what the page puts between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/pdf/content/text_flow.h"
#include "host/siblings/trelli/node.h"

namespace host::trelli {

/// One line of the text of a block, with where its text begins among the nodes that the text went into.
struct RunLine {
  PassageLine measure;  ///< Its place is that of its largest glyph.
  int32_t page = -1;
  /// The text that begins the line when a sequence of its own does; null when the text before goes on in it.
  Node* opener = nullptr;
  /// Where the line's text begins, when it is measured, and the node whose text comes before that of `leaf`.
  Node* leaf = nullptr;
  size_t offset = 0;
  Node* before = nullptr;
  size_t indentBefore =
      0;  ///< Blanks that indent it at the end of the text of `before`, as where a sequence ends in them.
  bool followsBlock = false;  ///< A block of its own stands between it and the line before.
  bool isBroken = false;      ///< The page breaks the line before it, which would have had room for its first word.
};

/// An element or a made-up paragraph with the lines of the text right inside it, as they were added.
struct TextBlock {
  Node* node = nullptr;
  bool isMadeUp = false;  ///< It stands for runs and inline elements.
  std::vector<RunLine> lines;
  bool blockDue = false;  ///< A block has ended since the last line was added.
};

/// Adds the lines of `passage`, whose text on `page` went into `leaves`, one for each of its pieces, after the text of
/// `before`. The first `erased` units of the first leaf were taken away. With `gap` other than a line's, its first line
/// is the last one of the block so far.
void AddLines(TextBlock& block, const Passage& passage, int32_t page, const std::vector<Node*>& leaves, size_t erased,
              Node* before, Gap gap);

}  // namespace host::trelli
