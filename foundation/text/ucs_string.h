// UTF-16 strings: as pairs of bytes, high byte first, or as units in the machine's order. Both end with a zero unit.
#pragma once

#include <cstddef>

#include "sdk/entry.h"

/// The unit whose high byte is at `bytes`.
constexpr char16_t BigEndianUnit(const char* bytes) {
  return static_cast<char16_t>(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
}

constexpr void PutBigEndianUnit(char* bytes, char16_t unit) {
  bytes[0] = static_cast<char>(unit >> 8);
  bytes[1] = static_cast<char>(unit);
}

// Pairs of bytes. Counts are of bytes, and a mark is a unit like any other.

KX_EXPORT size_t miUCSStrlen(const char* s);
/// -1, 0 or 1. An odd `count` ends with the high byte of a unit.
KX_EXPORT int miUCSStrncmp(const char* a, const char* b, size_t count);
/// The same, without regard to the case of units below 256.
KX_EXPORT int miUCSStrnicmp(const char* a, const char* b, size_t count);
KX_EXPORT const char* miUCSStrstr(const char* s, const char* wanted);
KX_EXPORT const char* miUCSStrchr_(const char* s, int unit);
/// Copies the whole units that fit the even `size`, whose last two bytes become zero.
KX_EXPORT char* miWideStrncpy(char* destination, const char* source, size_t size);

// Units in the machine's order. A search takes a surrogate pair as one code point, and answers with its first unit.

KX_EXPORT const char16_t* miUCSStrchr(const char16_t* s, char32_t codePoint);
KX_EXPORT const char16_t* miUCSStrrchr(const char16_t* s, char32_t codePoint);
extern "C" KX_EXPORT char16_t* miUCSStrchr(char16_t* s, char32_t codePoint);
extern "C" KX_EXPORT char16_t* miUCSStrrchr(char16_t* s, char32_t codePoint);
/// Removes white space at both ends, but keeps a leading U+FEFF. True when text remains; `s` may be null.
KX_EXPORT bool miUCSStrip(char16_t* s);
/// The same for all white space among the first 65535 units.
KX_EXPORT bool miUCSStripAll(char16_t* s);
