// The function table "TRVN_Ruvelo", and the plug-in's other exports.
#pragma once

#include <cstdint>

#include "sdk/entry.h"
#include "sdk/types.h"

/// Offers the table to other plug-ins. False when the host makes no server for it.
KSBool ExportPluginHFTs();
/// Destroys the callbacks of that server.
void TermPluginHFTs();

// Other modules link against these, though they do no work.
extern "C" {

/// Entry 1. Always 1.
KX_EXPORT int32_t _RvlSaveDocAsRtf();
/// Entry 2. Always 0.
KX_EXPORT int32_t _RvlGetRtfForStructure();
/// Empties `name`, unless it is null. Always 0.
KX_EXPORT int32_t RvlGetFontName(void* doc, void* font, char* name);

}  // extern "C"
