// Joining lines into paragraphs.
#pragma once

#include <vector>

#include "host/siblings/tagwright/reading_order.h"
#include "host/siblings/tagwright/word_breaking.h"

namespace host::tagwright {

/// Appends the paragraphs, figures and tables of `regions` to the layout, each table with its groups (`LayOutTable`).
/// Hyphens that the line breaker put where it broke a word become soft hyphens in `content`; `breaking` tells how its
/// producer breaks words.
void AppendBlocks(PageContent& content, const std::vector<Region>& regions, Layout& layout,
                  WordBreaking breaking = WordBreaking::kAnyWord);

}  // namespace host::tagwright
