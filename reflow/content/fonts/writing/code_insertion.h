// Gives a glyph of a simple font one more code, so that it can stand for a second Unicode value.
#pragma once

#include <cstdint>

#include "reflow/content/fonts/font_error.h"
#include "sdk/entry.h"
#include "sdk/types.h"

struct _t_FTData;
struct _t_FTFontData;

extern "C" {

/// Returns the code that shows `glyphName` and means `units`, with `found` set when there was one already. A new code
/// goes into the font's /Encoding and /Widths; `WriteToUni` then puts its value into the document.
///
/// A null `font` means the current font of `context`. It returns 0 without an error for a missing argument and for a
/// composite font, and with one for a TrueType font, a glyph that has no code and a font without a free code. After
/// `kHostError` it returns the code that it chose, and the edits made until then stay.
KX_EXPORT uint16_t InsertCharCodeEx(_t_FTFontData* font, const _t_FTData* context, const char16_t* units, int32_t count,
                                    const char* glyphName, KSBool* found, FontError* error);
KX_EXPORT uint16_t InsertCharCode(_t_FTFontData* font, const _t_FTData* context, const char16_t* units, int32_t count,
                                  const char* glyphName, KSBool* found);
}
