// The table "Unix": what the viewer knows of its desktop.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Unix, "Unix", 0x40001, 24);
/// Imported by the export plug-in, which calls none of its entries.
KX_DECLARE_TABLE(UnixPrivate, "UnixPrivate", 0x70000, 0);

/// The path of the plug-in's library. The host owns the string.
inline constexpr Entry<UnixTable, 7, const char*(KSExtension plugIn)> UnixGetPlugInFileName;
/// The desktop's text for `key`, or `fallback`.
inline constexpr Entry<UnixTable, 14, const char*(void* topLevel, const char* key, const char* fallback)>
    UnixGetResourceString;
/// The platform window that a modal dialog of `view`, which may be null, belongs to.
inline constexpr Entry<UnixTable, 23, void*(KVDoc view)> UnixGetModalParent;
inline constexpr Entry<UnixTable, 24, void*()> UnixGetAppWindow;
