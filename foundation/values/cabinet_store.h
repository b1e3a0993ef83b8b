// Cabinets that are kept in files of the user's own, by section and key.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// Count the store's users. The last release saves and destroys every cabinet that is still held.
KX_EXPORT void KSCabUtilsAcquire();
KX_EXPORT void KSCabUtilsRelease();

/// The one cabinet that all users of the name share. The store holds a reference of its own until the host is idle.
KX_EXPORT KSCab KSCabAcquireLocal(const char* section, const char* key);

// These ignore a cabinet that is not the store's.

/// Drops a reference, and with the last one saves the cabinet.
KX_EXPORT void KSCabReleaseLocal(KSCab cab);
/// The same without saving.
KX_EXPORT void KSCabDiscardLocal(KSCab cab);
KX_EXPORT void KSCabSaveLocal(KSCab cab);
/// Drops the store's own reference now.
KX_EXPORT void KSCabCancelIdleReleaseLocal(KSCab cab);

/// A private copy of what is stored, or an empty cabinet.
KX_EXPORT KSCab KSCabAcquireLocalTemp(const char* section, const char* key);
KX_EXPORT void KSCabReleaseLocalTemp(KSCab cab);

}  // extern "C"
