// The horizontal twin of a vertical composite font.
#pragma once

#include "sdk/types.h"

/// A Type 0 font whose /Encoding names a vertical CMap.
bool IsVerticalFont(MoxObj font);

/// A new direct dictionary; `font` stays as it is. The twin of a font of a known script takes Unicode values and leaves
/// the glyphs to the viewer; any other has the same codes and the same glyphs.
MoxObj NewHorizontalTwin(MoxDoc doc, MoxObj font);
