// Host icon bundles made of the plug-in's pictures, and icons in two layers.
#pragma once

#include <cstdint>

#include "sdk/icons.h"

extern "C" {

/// The same bundle, or null, every time. A name such as "toolN.png" brings "toolD.png" and "toolH.png" with it, for the
/// disabled and the hover state.
KX_EXPORT KVIconBundle miGetIconBundle6FromName(const char* name);
/// Leaves out a name that is null, empty or unknown, and those after a ".bundle". Null when none is left.
KX_EXPORT KVIconBundle mdCreateIconBundle6FromName(const char* normal, const char* disabled, const char* hover);
/// Leaves out an id of 0. Null when none is left, or one is unknown.
KX_EXPORT KVIconBundle mdCreateIconBundle6(bool wholeBundle, int32_t normal, int32_t disabled, int32_t hover);

/// A new icon, whose data is that of `first` followed by that of `second`. Both must outlive it.
KX_EXPORT KVIcon IconLayer(KVIcon first, KVIcon second);

}  // extern "C"
