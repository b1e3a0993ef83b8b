// The font library's life cycle, and the choice of the current font.
#pragma once

#include "reflow/content/fonts/font_error.h"
#include "sdk/entry.h"
#include "sdk/types.h"

struct _t_FTData;
struct _t_FTFontData;

struct FTSetFontFlags {
  bool newlyBuilt = false;  ///< The font was not in the cache.
  bool reserved = false;
};

extern "C" {

KX_EXPORT void FontedTextInit();
KX_EXPORT void FontedTextFinish();

/// Makes the context of a document, to be ended by `FontedTextDocFinish`. It is null when memory has run out.
KX_EXPORT void FontedTextDocInit(PDDoc document, _t_FTData** context);
/// The same, with the folder under which CMap files are sought; null or empty for the host's.
KX_EXPORT void FontedTextDocInitEx(PDDoc document, _t_FTData** context, const char* cmapFolder);
/// Frees `context`, which may be null, and its fonts.
KX_EXPORT void FontedTextDocFinish(PDDoc document, _t_FTData* context);

/// Makes the font of `fontDict` current, loading it when the cache lacks it. Null when it cannot be loaded.
KX_EXPORT _t_FTFontData* FontedTextSetFont(PDDoc document, _t_FTData* context, MoxObj fontDict, KSAtom resourceName);
/// The same, with the reason for a failure. Without `flags` the font is loaded even when the cache has it.
KX_EXPORT _t_FTFontData* FontedTextSetFontEx(PDDoc document, _t_FTData* context, MoxObj fontDict, KSAtom resourceName,
                                             FontError* error, FTSetFontFlags* flags);
}

/// Makes the font of `fontDict` current, from the cache when it has it, for a page that is laid out or read. Null when
/// it cannot be loaded. Running out of memory tells nothing of the font, so it raises: the page must not be judged as
/// if its font told nothing.
_t_FTFontData* FontedTextSelectFont(_t_FTData* context, MoxObj fontDict, KSAtom resourceName);
