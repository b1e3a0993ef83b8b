// Where the strings of a text operator stand on the page as it was, read without laying them out.
#pragma once

#include <cstdint>
#include <optional>

#include "reflow/content/tokens/token_cursor.h"
#include "reflow/engine/context/source_page.h"

class PageFonts;

/// Follows the strings that a content stream shows, from one operator to the next.
class ShownTextBounds {
 public:
  /// Where the strings of the text operator at the cursor stand, as high as the font's box. Strings that follow one
  /// another without a move of the text are set one behind the other; the numbers between the strings of an array are
  /// left out. Nothing when the font cannot tell. Raises only when memory runs out.
  std::optional<SourceBounds> Of(const TokenStuffRec& tokens, PageFonts& pageFonts);

 private:
  /// Where the strings shown since the text was last placed have come to, in text space.
  uint32_t textRun_ = 0;
  double runAdvance_ = 0;
};
