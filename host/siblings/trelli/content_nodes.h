// Making the nodes of marked content, with the spans around them.
#pragma once

#include <vector>

#include "host/siblings/trelli/node.h"
#include "host/siblings/trelli/page_digest.h"

namespace host::trelli {

/// Appends a node for each piece of text, within a made-up span for each run of one style, and one for the drawings.
/// Returns the nodes with text.
std::vector<Node*> AppendContent(Node& parent, int32_t page, const Content& content);

}  // namespace host::trelli
