// The font program that is embedded for a simple font.
#pragma once

#include "reflow/content/fonts/glyph_encoding.h"

/// The program's own encoding. The standard encoding stands in when there is no program, or none that tells it.
GlyphEncoding LoadEmbeddedFontProgram(MoxObj fontDict);
