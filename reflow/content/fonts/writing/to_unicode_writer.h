// Gives a font's dictionary a /ToUnicode CMap (ISO 32000-1, 9.10.3) with the values that the library knows.
#pragma once

#include "sdk/entry.h"

struct _t_FTData;
struct _t_FTFontData;

extern "C" {

/// Whether the dictionary has such a CMap, and it covers the font's codes. False without a font or a context.
KX_EXPORT bool HasToUni(const _t_FTFontData* font, const _t_FTData* context);

/// Sets or replaces the CMap. A null `font` means the current font of `context`. False, with the dictionary as it was,
/// without a font or a context, for a font without codes, and after a host error.
KX_EXPORT bool WriteToUni(const _t_FTFontData* font, const _t_FTData* context);
}
