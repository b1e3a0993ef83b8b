/*
 * Gathers attribute objects into one list whose order is the precedence: lookups return the first
 * object that has the key. For an element, those of /A come before those of its classes, and
 * callers add the element first and its ancestors after it, so that nearer values win.
 */
#include "reflow/engine/structure/attribute_objects.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/structure/ls_element.h"

namespace {

/// Visits the items of `type` in `value` that belong to `revision`. A single item belongs to revision 0; an item of an
/// array belongs to the revision that follows it, or to all. Raises `wrongType` for any other value but null.
template <typename Visit>
void ForEachOfRevision(MoxObj value, MoxType type, int32_t revision, NotMarkedPDFErrors wrongType, Visit visit) {
  const MoxType actual = MoxObjGetType(value);
  if (actual == type) {
    if (revision == 0) visit(value);
  } else if (actual == MoxType::kArray) {
    for (int32_t i = 0, count = MoxArrayLength(value); i < count; ++i) {
      const MoxObj item = MoxArrayGet(value, i);
      // In an array of dictionary, 0, dictionary, 1, revision 1 selects the second dictionary. An
      // item with no number behind it matches whatever revision is asked for.
      if (MoxObjGetType(item) == type && MoxArrayGetInt(value, i + 1).value_or(revision) == revision) visit(item);
    }
  } else if (actual != MoxType::kNull) {
    RAISE_NotMarkedPDF(wrongType);
  }
}

}  // namespace

void AttributeObjects::AddFrom(MoxObj element) {
  AddAttributes(MoxDictGet(element, A_K), 0);
  const MoxObj classes = MoxDictGet(element, C_K);
  if (!MoxIsNull(classes)) AddClasses(classes, MoxDictGetIntOrZero(element, R_K));
}

void AttributeObjects::AddFromAncestors(MoxObj element, MoxObj stopAt) {
  const miVector<MoxObj> chain = LSElement_MeAndAncestors(element);
  // The chain begins with the element itself, which is left to AddFrom, so the walk starts at 1.
  // If `stopAt` is not met, it runs to the end of the chain.
  for (size_t i = 1; i < chain.size() && !MoxObjEqual(chain[i], stopAt); ++i) AddFrom(chain[i]);
}

void AttributeObjects::AddAttributes(MoxObj attributes, int32_t revision) {
  ForEachOfRevision(attributes, MoxType::kDict, revision, NotMarkedPDFErrors::kBadAttributes, [this](MoxObj object) {
    if (MoxDictGetName(object, O_K) == owner_) objects_.push_back(object);
  });
}

void AttributeObjects::AddClasses(MoxObj classes, int32_t revision) {
  ForEachOfRevision(classes, MoxType::kName, revision, NotMarkedPDFErrors::kBadClasses, [&](MoxObj name) {
    // Without a class map the names are still checked for type but add nothing.
    if (classMap_ != nullptr) AddAttributes(classMap_->GetClassMapEntry(MoxNameValue(name), revision), revision);
  });
}

std::optional<MoxObj> AttributeObjects::DictWith(KSAtom key) const {
  // Presence decides, not the type of the value: a nearer object with an unusable value still
  // hides a farther one.
  const auto found = std::ranges::find_if(objects_, [key](MoxObj object) { return MoxDictKnown(object, key) != 0; });
  return found == objects_.end() ? std::nullopt : std::optional(*found);
}

MoxObj AttributeObjects::ValueOf(KSAtom key) const {
  const std::optional<MoxObj> dict = DictWith(key);
  return dict ? MoxDictGet(*dict, key) : MoxObj();
}
