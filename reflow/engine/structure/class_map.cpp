/*
 * Copies of a class map share one table, which is copied before a write; lookups choose the entry
 * for a revision.
 */
#include "reflow/engine/structure/class_map.h"

#include "reflow/content/objects/mox_access.h"

void ReflowClassMapRec::SetClassMap(MoxObj classMap) {
  if (MoxIsDict(classMap)) MoxObjEnum(classMap, &UpdateClassMapData, this);
}

KSBool ReflowClassMapRec::UpdateClassMapData(MoxObj key, MoxObj value, void* clientData) {
  const std::optional<KSAtom> className = MoxAsName(key);
  if (className) static_cast<ReflowClassMapRec*>(clientData)->AddToClassMapData(*className, value);
  return className.has_value();
}

void ReflowClassMapRec::AddToClassMapData(KSAtom className, MoxObj attributes) {
  // A count of 0 means no table yet, and above 1 a shared one. Either way this object gets its own
  // before the write, and other holders keep theirs.
  if (classes_.use_count() != 1) {
    classes_ = std::allocate_shared<Classes>(CmiAllocator<Classes>(), classes_ ? *classes_ : Classes());
  }
  (*classes_)[className] = attributes;
}

MoxObj ReflowClassMapRec::GetClassMapEntry(KSAtom className, int32_t revision) const {
  if (!classes_) return {};
  const auto found = classes_->find(className);
  if (found == classes_->end()) return {};

  const MoxObj entry = found->second;
  if (MoxIsDict(entry)) return entry;
  const int32_t count = MoxIsArray(entry) ? MoxArrayLength(entry) : 0;
  for (int32_t i = 0; i < count; ++i) {
    const MoxObj item = MoxArrayGet(entry, i);
    if (!MoxIsDict(item)) continue;
    if (i + 1 == count) return item;
    // The whole array is returned, since AttributeObjects picks the fitting items from it by
    // revision again.
    if (MoxArrayGetInt(entry, i + 1).value_or(revision) == revision) return entry;
  }
  return {};
}
