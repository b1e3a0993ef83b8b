// Values kept as lines of text among the viewer's preferences.
//
// A format has a letter for each value, and the line a field for each letter:
//
//   letter  written from  read into
//   b       int           KSBool*
//   d       int           int16_t*
//   l       int32_t       int32_t*
//   x       KSFixed       KSFixed*
//   f       -             float*
//   s       const char*   char*, then its size as an int; a C string or an FE FF string
//
// A line holds 255 bytes, and a key 31.
#pragma once

#include <cstdint>

#include "sdk/entry.h"

using IniHandle = struct IniRec*;

/// In the place of an index, leaves the key without one.
inline constexpr uint16_t kIniNoIndex = 0xFFFF;

extern "C" {

/// Starts in the section that is named after the plug-in.
KX_EXPORT IniHandle Ini_New();
KX_EXPORT void Ini_Delete(IniHandle ini);
KX_EXPORT void Ini_SetSection(IniHandle ini, const char* section);

KX_EXPORT bool Ini_Printf(IniHandle ini, const char* key, uint16_t index, const char* format, ...);
/// A blank or a comma ends a field. The places of fields that the line lacks are left as they are. False, with nothing
/// read, when there is no line or it is empty.
KX_EXPORT bool Ini_Scanf(IniHandle ini, const char* key, uint16_t index, const char* format, ...);

// Single values. A string takes the whole line, with its blanks and commas.

KX_EXPORT int32_t Ini_ReadInt(const char* section, const char* key, int32_t fallback);
/// Returns the length of what `buffer` then holds. `fallback` may be null.
KX_EXPORT int32_t Ini_ReadString(const char* section, const char* key, const char* fallback, char* buffer,
                                 int32_t size);
KX_EXPORT void Ini_SaveInt(const char* section, const char* key, int32_t value);
KX_EXPORT void Ini_SaveString(const char* section, const char* key, const char* value);
/// Each string that is not null, under the key and its index in the section "URL".
KX_EXPORT void Ini_SaveURL(const char* key, const char* const* strings, int32_t count);
KX_EXPORT void Ini_RestoreURL(const char* key, char* const* buffers, int32_t count, int32_t size);

}  // extern "C"
