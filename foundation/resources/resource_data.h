// Pictures among the plug-in's resources, by the name of their file: "*.png" or "*.bundle".
#pragma once

#include <cstdint>

#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// A copy as a host block, or null.
KX_EXPORT void* mdGetDataFromName(const char* name, uint32_t* size);
/// A new stream that loads the resource when it is first read, or null.
KX_EXPORT KSStm mdGetIconDataFromName(const char* name);
/// Null: on this platform icons have names only.
KX_EXPORT KSStm mdGetIconDataFromID(int32_t id);

}  // extern "C"
