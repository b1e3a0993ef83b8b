// The script of a composite font, and the names that go with it.
#pragma once

#include <string_view>

#include "sdk/ks_extra.h"

/// Each `font` is the dictionary of a Type 0 font.
namespace CJKFontUtils {

inline constexpr KSScript kNoFont = -1;

/// The /Lang of its descendant's descriptor; empty when there is none.
std::string_view GetLangKeyInCIDFontDescriptor(MoxObj font);
KSScript FindScriptFromLangKey(MoxObj font);
/// By its character collection, else by its /Lang. `kNoFont` for the null object.
KSScript FindFontScript(MoxObj font);
/// The /Ordering of its script; empty for a script without one.
std::string_view FindCharacterCollection(MoxObj font);
/// The horizontal CMap that takes the script's characters as UCS-2, or `kNoAtom`.
KSAtom FindUnicodeCMap(MoxObj font);

// These take the name of a CMap or of a font.

bool IsVerticalVariant(KSAtom name);
/// Also drops a subset tag.
KSAtom ChangeToHorizontalVariant(KSAtom name);

}  // namespace CJKFontUtils
