// New PDF objects, from bytes and from other objects.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

/// A new indirect stream with `length` bytes of `buffer` as its data, deflated when `compress` is set.
extern "C" KX_EXPORT MoxObj CharToStream(MoxDoc doc, const char* buffer, int32_t length, bool compress);

/// A direct copy, which shares only the indirect objects inside it with `object`. An `object` that is indirect itself
/// is copied only with `copyIndirect`, and a stream then gives the null object.
MoxObj CopyMoxObj(MoxDoc doc, MoxObj object, bool copyIndirect);
