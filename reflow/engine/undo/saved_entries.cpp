/*
 * Keeps a dictionary's old values under prefixed keys while new ones take their place. After
 * SaveEntry both keys hold the same object, until the entry is discarded or replaced.
 */
#include "reflow/engine/undo/saved_entries.h"

#include <string_view>

#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/core.h"

namespace {

constexpr std::string_view kSavedPrefix = "FLOWOld_";
constexpr std::string_view kTemporaryPrefix = "FLOWOnly_";

KSAtom SavedKey(KSAtom key) { return KSAtomFromString(miString(kSavedPrefix).append(KSAtomGetString(key)).c_str()); }

}  // namespace

MoxObj GetSavedEntry(MoxObj dict, KSAtom key) { return MoxDictGet(dict, SavedKey(key)); }

bool HasSavedEntry(MoxObj dict, KSAtom key) { return !MoxIsNull(GetSavedEntry(dict, key)); }

void SaveEntry(MoxObj dict, KSAtom key) {
  const MoxObj value = MoxDictGet(dict, key);
  // A second save must not overwrite the first, as the entry may hold the reflow's value by then.
  if (!MoxIsNull(value) && !HasSavedEntry(dict, key)) MoxDictPut(dict, SavedKey(key), value);
}

void DiscardEntry(MoxObj dict, KSAtom key) {
  const MoxObj value = MoxDictGet(dict, key);
  if (MoxIsNull(value)) return;
  MoxDictRemove(dict, key);
  // Others may refer to an indirect object, so it is only unlinked. Right after a save the entry
  // is the saved object itself, and destroying it would lose the source's value.
  if (!MoxObjIsIndirect(value) && !MoxObjEqual(value, GetSavedEntry(dict, key))) MoxObjDestroy(value);
}

void RestoreEntry(MoxObj dict, KSAtom key) {
  const KSAtom savedKey = SavedKey(key);
  const MoxObj saved = MoxDictGet(dict, savedKey);
  if (MoxIsNull(saved)) return;
  MoxDictReplace(dict, key, saved);
  MoxDictRemove(dict, savedKey);
}

void RestoreFlowEntries(MoxObj dict) {
  if (!MoxIsDict(dict)) return;
  for (const KSAtom key : MoxDictGetKeys(dict)) {
    const char* text = KSAtomGetString(key);
    const std::string_view name = text;
    // `FLOWOld_Rotate` without its first 8 characters gives `Rotate`. No key matches both
    // prefixes, which differ from their sixth character on.
    if (name.starts_with(kSavedPrefix)) RestoreEntry(dict, KSAtomFromString(text + kSavedPrefix.size()));
    if (name.starts_with(kTemporaryPrefix)) MoxDictRemove(dict, key);
  }
}
