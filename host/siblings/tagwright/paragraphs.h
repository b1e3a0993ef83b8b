// Joining lines into paragraphs.
#pragma once

#include <vector>

#include "host/siblings/tagwright/reading_order.h"

namespace host::tagwright {

/// Appends the paragraphs and figures of `regions`. Hyphens that only break a word become soft hyphens in `content`.
void AppendBlocks(PageContent& content, const std::vector<Region>& regions, std::vector<Block>& blocks);

}  // namespace host::tagwright
