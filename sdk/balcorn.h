// Balcorn, the library through which a module's resources are read, and the directory that a module exports for it.
#pragma once

#include <cstdint>

#include "sdk/entry.h"
#include "sdk/types.h"

inline constexpr const char* kResourceTypeDictionary = "ZDCT";
inline constexpr const char* kResourceTypeLayout = "EXVW";
inline constexpr const char* kResourceTypePNG = "PNGI";
inline constexpr const char* kResourceTypeBundle = "BNDL";

struct BlcResourceRec {
  uint32_t id = 0;
  char type[255] = {};
  char name[257] = {};
  uint32_t size = 0;
  /// The name of the exported object that holds the bytes, and a zero byte behind them.
  const char* dataObject = nullptr;
};
using BlcResource = const BlcResourceRec*;

/// Returns non-zero to go on.
using BlcEnumProc = int32_t (*)(KSModule module, const char* type, uint32_t id, void* data);

extern "C" {

// The directory, which every module with resources defines.

/// The first resource with that id and, unless they are null, that type and name in any case. Null for none.
KX_EXPORT BlcResource _localFindResource(KSModule module, uint32_t id, const char* type, const char* name);
/// Visits the resources of exactly that type. 1 when `visit` stopped it, else its last result; 0 for none.
KX_EXPORT int32_t _enumResourcesInType(KSModule module, const char* type, BlcEnumProc visit, void* data);
KX_EXPORT uint32_t _localSizeOfResource(KSModule module, BlcResource resource);
/// The name of the resource's data object.
KX_EXPORT const char* _localLoadResource(KSModule module, BlcResource resource);

// The library. A module that is null or has no directory has no resources.

KX_EXPORT BlcResource BlcFindResource(KSModule module, uint32_t id, const char* type, const char* name);
KX_EXPORT int32_t BlcEnumResources(KSModule module, const char* type, BlcEnumProc visit, void* data);
KX_EXPORT uint32_t BlcSizeofResource(KSModule module, BlcResource resource);
/// The bytes, which last while the module is loaded, or null.
KX_EXPORT const void* BlcLoadResource(KSModule module, BlcResource resource);

}  // extern "C"
