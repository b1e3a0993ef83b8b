// Telling the glyphs that draw a bullet in fonts that do not say so in Unicode: a code of a symbol font that stands
// for a private character, or a glyph with a bullet's name that nothing maps to Unicode.
#pragma once

#include <bitset>
#include <string_view>

#include "host/pdf/mupdf.h"

namespace host {

inline constexpr char32_t kBullet = 0x2022;

/// Whether a character is one that a symbol font's codes are mapped to: the code plus F000.
inline bool IsSymbolPrivateUse(char32_t character) { return character >= 0xF000 && character <= 0xF0FF; }

/// Whether a glyph name is that of a bullet: "bullet", or one that begins with it, such as "bulletmath".
bool IsBulletName(std::string_view name);

/// The codes that the font dictionary's /Differences give bullet names (ISO 32000-1, 9.6.6.1).
std::bitset<256> BulletCodesOf(Object font);

/// Whether the font program names the glyph as a bullet.
bool NamesBullet(fz_font* font, int glyph);
/// Whether the font program names the glyph as a bullet, or draws it as a dot: one small closed outline, about as wide
/// as it is high, that stands clear of the baseline, as a bullet does and a letter or a stop does not.
bool DrawsBullet(fz_font* font, int glyph);

}  // namespace host
