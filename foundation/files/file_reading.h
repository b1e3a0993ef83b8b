// Lines and tagged texts, read from files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "foundation/text/estr.h"
#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// Copies the text between the next `startTag` and `endTag` into `maximum` bytes, stopping when they are full. In the
/// stream, white space may stand inside a tag. False when the stream ends first.
KX_EXPORT bool miFfind(FILE* stream, const char* startTag, const char* endTag, char* out, size_t maximum);

/// Sets `line` to the next line from `position` on that is not empty. Returns the position to go on from, or -1.
KX_EXPORT int32_t KSFileGetLine(KSFile file, EStr line, int32_t position);

}  // extern "C"
