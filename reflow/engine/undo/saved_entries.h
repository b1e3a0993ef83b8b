// The entries that a reflow replaces. Each is kept in its own dictionary, under "FLOWOld_" followed by its key.
//
// It is the object itself that is kept, so it comes back exactly. An entry is saved before it is changed, and dropped
// only after it is back, so an error at any point loses nothing.
#pragma once

#include "sdk/types.h"

/// The value that is saved for `key`, or the null object.
MoxObj GetSavedEntry(MoxObj dict, KSAtom key);
bool HasSavedEntry(MoxObj dict, KSAtom key);

/// Saves the entry, if there is one, unless a value is saved already.
void SaveEntry(MoxObj dict, KSAtom key);
/// Removes an entry to make room for a new one. Unless it is the saved value, a direct object is destroyed.
void DiscardEntry(MoxObj dict, KSAtom key);

/// Puts the saved value back, if there is one.
void RestoreEntry(MoxObj dict, KSAtom key);
/// Puts all saved values back, and removes the entries whose key begins with "FLOWOnly_".
void RestoreFlowEntries(MoxObj dict);
