// The glyph metrics of a composite font.
#pragma once

#include "reflow/content/fonts/font_data.h"

/// Gives each code of `font`, whose CIDs are known, the metrics from /DW, /W, /DW2 and /W2 of its descendant.
void ParseType0Widths(_t_FTFontData& font, MoxObj cidFontDict);
