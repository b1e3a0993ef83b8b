// Texts, numbers and times where the process's locale and zone have a say, and other byte work of the platform layer.
#pragma once

#include <cstddef>
#include <ctime>

#include "sdk/entry.h"

extern "C" {

/// Both give a host block: a plain copy of a text that does not convert, and null for null.
KX_EXPORT char* unix_locale_to_utf8(const char* text);
KX_EXPORT char* unix_locale_from_utf8(const char* text);

/// Reads a number written with a point, whatever the locale.
KX_EXPORT double mdAtof(const char* text);
/// Formats `value` with a point, whatever the locale. Returns `buffer`.
KX_EXPORT char* FloatToCString(char* buffer, size_t size, const char* format, double value);

/// -1, 0 or 1, without regard to case.
KX_EXPORT int mdStricmp(const char* a, const char* b);
/// Copies the whole pairs among `count` bytes, each swapped. The two places may be the same.
KX_EXPORT void mdSwab(const void* source, void* destination, size_t count);
/// Whether `text` is UTF-8 with no line end and none of the characters ;`$><|'{}*?&
KX_EXPORT bool mdIsCommandLineSafe(const char* text);
/// The seconds since the epoch of a time in UTC.
KX_EXPORT time_t my_timegm(tm* time);

}  // extern "C"
