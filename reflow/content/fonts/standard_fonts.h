// The fourteen standard fonts, which a document may use without giving their metrics.
#pragma once

#include <string_view>

#include "reflow/content/fonts/font_data.h"
#include "reflow/content/fonts/font_tables.h"

/// By the family that `fontName` begins with and the style that it mentions. It has no subset prefix.
StandardFont FindStandardFont(std::string_view fontName);

// None of these takes `StandardFont::kNone`. Lengths are in thousandths of text space.
KSFixedRect StandardFontBox(StandardFont font);
GlyphNameList StandardFontEncoding(StandardFont font);
/// A glyph that the font lacks is as wide as its space.
int32_t StandardGlyphWidth(StandardFont font, std::string_view glyphName);
