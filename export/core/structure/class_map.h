// The class map of a structure tree as it is stored (ISO 32000-1, 14.7.5.2).
#pragma once

#include <cstdint>

#include "sdk/types.h"

/// How many attribute objects the class has. Raises when `classMap` is no dictionary.
int32_t ClassMapGetNumAttrObjs(MoxObj classMap, KSAtom className);
/// One of them. A class with a single object gives it for every index.
MoxObj ClassMapGetAttrObj(MoxObj classMap, KSAtom className, int32_t index);
/// Raises when `attributeObject` is neither a dictionary nor a stream, or names no owner.
KSAtom AttrObjGetOwner(MoxObj attributeObject);
