// Reading a document's structure tree into nodes.
#pragma once

#include <vector>

#include "host/siblings/trelli/node.h"
#include "host/siblings/trelli/page_digest.h"

namespace host::trelli {

/// What the tree has of one page.
struct PageShare {
  std::vector<Node*> content;            ///< Its marked content, in reading order.
  std::vector<InferredBlock> looseText;  ///< What no element claims.
};

/// Gives `root` the document's elements, and returns each page's share. With a selection only its text is read. An
/// element that is met again is left out. Raises for a tree of absurd depth.
std::vector<PageShare> BuildTree(Node& root, const TextSelection* selection);

}  // namespace host::trelli
