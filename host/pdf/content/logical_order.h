// The order in which text with right-to-left script in it is read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/pdf/content/text_flow.h"

namespace host {

struct OrderedGlyph {
  uint32_t glyph = 0;
  Gap gapBefore = Gap::kNone;
};

bool HasRightToLeftText(const PageContent& content, std::span<const uint32_t> glyphs);

/// Orders each line by where its glyphs stand, whatever order they were drawn in: UAX #9 backwards, for the levels that
/// text without explicit embeddings has. The script with more letters gives the direction of the lines.
std::vector<OrderedGlyph> InLogicalOrder(const PageContent& content, std::span<const uint32_t> glyphs);

}  // namespace host
