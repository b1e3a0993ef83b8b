// The /Encoding entry of a simple font.
#pragma once

#include "reflow/content/fonts/glyph_encoding.h"

/// `builtIn`, replaced by a named encoding and amended by /Differences. An unknown name fails the font.
GlyphEncoding BuildSimpleEncoding(MoxObj fontDict, GlyphEncoding builtIn);
