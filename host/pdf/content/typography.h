// What the positions of glyphs say about the text.
#pragma once

#include "host/pdf/content/page_content.h"

namespace host {

/// Finds super- and subscripts and the direction of punctuation, counts the space of letter-spaced text to its glyphs,
/// and joins accents that were drawn on their own to their letters.
void InferTypography(PageContent& content);

}  // namespace host
