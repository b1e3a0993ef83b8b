// The platform layer's life cycle, its choice of a language library, and small facts about the desktop.
#pragma once

#include <cstdint>

#include "sdk/pd_model.h"

extern "C" {

/// Both choose the module that resources are read from: the library "<plug-in>.<language>" for the language that the
/// host's preference or `KEST_LANG` names, and failing that the plug-in itself. They cannot fail.
KX_EXPORT bool mdInit();
KX_EXPORT bool mdCommonInit();
KX_EXPORT void mdTerm();
/// Null before `mdInit`.
KX_EXPORT KSModule mdGetLocaleDependentResourceHandle();
KX_EXPORT void mdSetLocaleDependentResourceHandle(KSModule module);

/// The numbers may be null. `buildDate` receives 12 bytes, in the form "Mmm dd yyyy".
KX_EXPORT bool UnixGetProductVersion(int32_t* major, int32_t* minor, int32_t* revision, char* buildDate);
/// White for what is selected, else black. Returns 0.
KX_EXPORT int32_t mdGetSystemHighlightColor(PDColorValueRec* color, bool selected);
KX_EXPORT int32_t mdGetSystemScrollWidth();
KX_EXPORT bool mdIsInsideBrowser();
/// Writes to standard error.
KX_EXPORT void mdOutputDebugString(const char* text);

// These have nothing to do on this platform.

KX_EXPORT void* mdGetBitmap(int32_t id);
KX_EXPORT int32_t mdGetBitmapSize(void* bitmap);
KX_EXPORT void mdReleaseBitmap(void* bitmap);
KX_EXPORT void* mdGetIconBundle(int32_t id);
KX_EXPORT void mdReleaseIconBundle(void* bundle);
KX_EXPORT void mdFillWindowRect(void* window, const void* rect, const PDColorValueRec* color);
KX_EXPORT void mdAssert(const char* condition, const char* file, int32_t line);
KX_EXPORT void dbgprintf(const char* format, ...);

}  // extern "C"
