// Replacing, counting and picking out parts of C strings. Patterns match without regard to case; an empty one never
// does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/entry.h"

extern "C" {

/// Collapses "/../" and "/./" in place. A relative path stays relative.
KX_EXPORT void miSubstituteDots(char* path);
/// Copies `source`, with `replacement` (nothing when null) for every match. `destination` must be large enough.
KX_EXPORT char* miReplaceStr(char* destination, const char* source, const char* find, const char* replacement);
/// The same with byte lengths. An FE FF source is matched exactly, unit by unit. The result ends with two zero bytes.
KX_EXPORT char* miReplaceStrEx(char* destination, const char* source, const char* find, size_t findLength,
                               const char* replacement, size_t replacementLength);
/// The number of matches that do not overlap.
KX_EXPORT int32_t miCountStr(const char* s, const char* pattern);
/// Copies the text between two marks, either of which may be null or empty, into `maximum` bytes. Returns where to go
/// on reading, or null when `startMark` is not found.
KX_EXPORT const char* miSnarf(const char* source, const char* startMark, const char* endMark, char* destination,
                              size_t maximum);
/// The comma-separated entry of `line` at `position`, which moves behind it, as a host block. Quotes protect commas,
/// and a backslash the next byte; with `keepEscapes` the backslash stays, except before a comma.
KX_EXPORT char* miSnarfEntry(const char* line, int32_t* position, bool keepEscapes);

}  // extern "C"
