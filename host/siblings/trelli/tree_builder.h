// Reading a document's structure tree into nodes.
#pragma once

#include <vector>

#include "host/siblings/trelli/node.h"
#include "host/siblings/trelli/page_digest.h"

namespace host::trelli {

/// For each page its marked content, in reading order.
using ContentOfPages = std::vector<std::vector<Node*>>;

/// Gives `root` the document's elements, and made-up ones for the text that they leave out. With a selection only its
/// text is read. An element that is met again is left out. Raises for a tree of absurd depth.
ContentOfPages BuildTree(Node& root, const TextSelection* selection);

}  // namespace host::trelli
