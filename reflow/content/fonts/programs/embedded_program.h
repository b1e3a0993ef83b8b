// The font program that is embedded for a simple font.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/content/fonts/glyph_encoding.h"

/// The decoded data of a stream, up to a size that no font program reaches.
miString StreamToChar(MoxObj stream);

/// The program's own encoding. The standard encoding stands in when there is no program, or none that tells it.
GlyphEncoding LoadEmbeddedFontProgram(MoxObj fontDict);
