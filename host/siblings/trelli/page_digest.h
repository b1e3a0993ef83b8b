// What is kept of a page's content once it has been interpreted.
#pragma once

#include <vector>

#include "host/pdf/content/sequence_digest.h"
#include "host/pdf/content/text_selection.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::trelli {

/// The content of one marked sequence, or of one inferred block.
using Content = SequenceContent;

struct InferredBlock {
  bool isFigure = false;
  Content content;
  int32_t group = tagwright::kNoGroup;  ///< The innermost group that holds it.
  bool bare = false;                    ///< Its content stands in its group's node, as a list item's label does.
  bool runsOn = false;                  ///< Its content goes on in the node of the block before.
};

/// The blocks inferred for a page, in reading order, and the groups that hold them, as tag inference lays them out.
struct InferredPage {
  std::vector<InferredBlock> blocks;
  std::vector<tagwright::Group> groups;
  std::vector<Rect> rulesAndBoxes;  ///< What the page draws of them, artifacts too, in its user space.
};

struct PageDigest : SequenceDigest {
  InferredPage looseText;  ///< The blocks of the text outside every sequence and artifact.
};

/// With a selection, the digest has the selected text alone. A digest that was handed over for the page as it is now
/// is taken in place of reading the page.
PageDigest DigestPage(const Page& page, const TextSelection* selection);

/// The page's paragraphs and figures, whatever its tags say, without its running heads, folios and line numbers.
InferredPage InferBlocks(const Page& page);

}  // namespace host::trelli
