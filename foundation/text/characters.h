// Classes of bytes and code points, and the arithmetic of surrogate pairs.
#pragma once

#include <cstdint>

#include "sdk/entry.h"

extern "C" {

/// The six white-space bytes of ASCII, whatever the locale.
KX_EXPORT bool miIsspace(int byte);
KX_EXPORT bool miUCSIsSpace(char32_t c);
KX_EXPORT bool miUCSIsComma(char32_t c);
/// `partner`, unless null, receives the quote that pairs with `c`.
KX_EXPORT bool miUCSIsQuote(char32_t c, char32_t* partner);
/// Without `asciiOnly`, the Arabic and Devanagari digits count too.
KX_EXPORT bool miUCSIsDigit(char32_t c, bool asciiOnly);
KX_EXPORT char32_t miGetUserNativeZeroDigit();
KX_EXPORT bool miIsCurrentKeyBoardRightToLeft();

}  // extern "C"

constexpr bool IsASCIIDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsASCIILetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr char ToASCIILower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr char32_t CombineSurrogates(char16_t high, char16_t low) {
  return 0x10000U + ((high & 0x3FFU) << 10) + (low & 0x3FFU);
}
