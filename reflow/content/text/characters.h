// Single characters of a page's text.
#pragma once

#include <cstdint>

inline constexpr char16_t kSoftHyphen = u'\u00AD';

/// By ISO 32000-1, annex D; U+FFFD for a byte that the encoding leaves undefined.
char16_t PDFDocEncoding_ToUnicode(uint8_t byte);
/// The spaces at which a line may break.
bool Unicode_IsSpace(char16_t unit);
bool Unicode_IsNewline(char16_t unit);
