// The /Differences array of an encoding dictionary (ISO 32000-1, 9.6.6.1).
#pragma once

#include <string_view>

#include "reflow/content/fonts/glyph_encoding.h"
#include "reflow/content/objects/mox_access.h"

/// Calls `visit(code, glyphName)` for each name that the array gives a code from 0 to 255.
template <typename Visit>
void ForEachDifference(MoxObj differences, const Visit& visit) {
  int32_t code = 0;
  for (int32_t i = 0, count = MoxArrayLength(differences); i < count; ++i) {
    const MoxObj item = MoxArrayGet(differences, i);
    code = MoxAsInt(item).value_or(code);
    const std::optional<KSAtom> name = MoxAsName(item);
    if (name && GlyphEncoding::IsCode(code)) visit(static_cast<uint8_t>(code++), KSAtomGetString(*name));
  }
}
