// C strings and FE FF strings, which travel in the same `char*` and are told apart by their first two bytes.
//
// An FE FF string is that mark, then big-endian UTF-16 units, then a zero unit. Lengths count bytes and include the
// mark. Bytes from a file need not end with a zero unit, so they go through functions that take a length.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/entry.h"

inline constexpr std::string_view kUnicodeMark = "\xFE\xFF";

/// Whether `s`, which may be null, is an FE FF string.
inline bool miHasUnicodeMark(const char* s) {
  return s != nullptr && s[0] == kUnicodeMark[0] && s[1] == kUnicodeMark[1];
}

extern "C" {

// Both forms

KX_EXPORT size_t miStrlen(const char* s);
KX_EXPORT char* miStrcpy(char* destination, const char* source);
/// Copies what fits `size` bytes, and always terminates.
KX_EXPORT char* miStrncpy(char* destination, const char* source, size_t size);
/// The result keeps the form of `destination`. A C source's bytes become the units of the same numbers, and an FE FF
/// source's units become bytes, "?" where no byte holds one.
KX_EXPORT char* miStrcat(char* destination, const char* source);
/// `size` is that of the whole buffer. False when the source was cut.
KX_EXPORT bool miStrncat(char* destination, const char* source, size_t size);
/// The comparisons go by units only when both strings are FE FF strings.
KX_EXPORT int miStrcmp(const char* a, const char* b);
KX_EXPORT int miStricmp(const char* a, const char* b);
/// Over at most `count` bytes. Units compare exactly, but C strings without regard to case.
KX_EXPORT int miStrncmp(const char* a, const char* b, size_t count);
/// Either may be null, and two nulls are equal.
KX_EXPORT bool miStrEq(const char* a, const char* b);
/// True for null; an FE FF string is never empty.
KX_EXPORT bool miStrEmpty(const char* s);
KX_EXPORT char* miStrchr(char* s, int character);
/// Removes white space at both ends. True when text remains.
KX_EXPORT bool miStrip(char* s);
/// Removes all white space among the first 65535 characters. True when text remains.
KX_EXPORT bool miStripAll(char* s);
/// A copy as a host block; null for null, or when memory has run out.
KX_EXPORT char* miCopyStrImpl(const char* s);

// C strings only

KX_EXPORT char* miStrrchr(char* s, int character);
KX_EXPORT char* miStrstr(char* s, const char* wanted);
KX_EXPORT char* miStrncpy_Standard(char* destination, const char* source, size_t size);
KX_EXPORT char* miStrlwr(char* s);
KX_EXPORT char* miStrupr(char* s);
KX_EXPORT void miTranslate(char* s, char from, char to);
/// `buffer` holds 12 bytes at least.
KX_EXPORT char* miItoa(int32_t value, char* buffer);
/// The decimal number that `s` begins with, saturated.
KX_EXPORT int32_t miAtoi(const char* s);
KX_EXPORT int32_t miAtol(const char* s);
/// Always terminates, and returns the length that the whole text has.
[[gnu::format(printf, 3, 4)]] KX_EXPORT int miSnprintf(char* buffer, size_t size, const char* format, ...);
[[gnu::format(printf, 3, 0)]] KX_EXPORT int miVsnprintf(char* buffer, size_t size, const char* format,
                                                        va_list arguments);
/// The local time now, as `ctime` writes it for a null `format`. The text lasts until the next call.
KX_EXPORT const char* miStrftime(const char* format);

}  // extern "C"

KX_EXPORT const char* miStrchr(const char* s, int character);
/// Unlike its namesake for `char*`, this one searches the units of an FE FF string.
KX_EXPORT const char* miStrrchr(const char* s, int character);
KX_EXPORT const char* miStrstr(const char* s, const char* wanted);

/// The bytes of a string of either form, without its terminator; none for null.
inline std::string_view miStringView(const char* s) { return s != nullptr ? std::string_view(s, miStrlen(s)) : ""; }
