#include "reflow/engine/structure/ls_kid.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/structure/ls_element.h"
#include "reflow/engine/structure/object_chain.h"

namespace {

enum class End { kFirst, kLast };

void RequireElement(MoxObj element) {
  if (!MoxIsDict(element)) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kBadParent);
}

/// The kid, whatever the type of /K. Raises `notSingle` for a position that a single kid cannot have.
MoxObj KidObject(const LSKidRec& kid, NotMarkedPDFErrors notSingle) {
  const MoxObj kids = kid.GetFromParent(K_K);
  if (MoxIsArray(kids)) return MoxArrayGet(kids, kid.index);
  if (kid.index != 0) RAISE_NotMarkedPDF(notSingle);
  return kids;
}

bool IsLeaf(MoxObj kid) {
  if (!MoxIsDict(kid)) return true;
  const std::optional<KSAtom> type = MoxDictGetName(kid, Type_K);
  if (type && (*type == MCR_K || *type == OBJR_K)) return true;
  const MoxType kids = MoxObjGetType(MoxDictGet(kid, K_K));
  return kids != MoxType::kInteger && kids != MoxType::kDict && kids != MoxType::kArray;
}

LSKidRec KidAt(End end, MoxObj element) {
  if (end == End::kFirst) return {element, 0};
  return {element, std::max(LSElement_KidCount(element) - 1, 0)};
}

LSKidRec LeafAt(End end, MoxObj element) {
  const miVector<MoxObj> path = FollowChain(element, [end](MoxObj parent) {
    const MoxObj kid = KidAt(end, parent).Manifest();
    return IsLeaf(kid) ? std::nullopt : std::optional(kid);
  });
  return KidAt(end, path.back());
}

/// The nearest leaf that lies `step` (1 or -1) siblings away from `kid` or from one of its ancestors.
std::optional<LSKidRec> NeighbouringLeaf(LSKidRec kid, int32_t step) {
  RequireElement(kid.element);
  for (const MoxObj element : LSElement_MeAndAncestors(kid.element)) {
    const LSKidRec sibling{element, kid.index + step};
    if (sibling.index >= 0 && sibling.index < LSElement_KidCount(element)) {
      const MoxObj object = sibling.Manifest();
      return IsLeaf(object) ? sibling : LeafAt(step > 0 ? End::kFirst : End::kLast, object);
    }
    const std::optional<LSKidRec> position = LSElement_ToLSKid(element);
    if (!position) break;
    kid = *position;
  }
  return std::nullopt;
}

}  // namespace

bool LSKidRec::operator==(const LSKidRec& other) const {
  return index == other.index && MoxObjEqual(element, other.element);
}

bool LSKidRec::ParentIs(MoxType type) const { return MoxObjGetType(element) == type; }

MoxObj LSKidRec::GetFromParent(KSAtom key) const { return MoxDictGet(element, key); }

MoxObj LSKidRec::GetFromParent(const char* key) const { return GetFromParent(KSAtomFromString(key)); }

MoxObj LSKidRec::Manifest() const {
  switch (MoxObjGetType(GetFromParent(K_K))) {
    case MoxType::kInteger:
    case MoxType::kDict:
    case MoxType::kArray:
      return KidObject(*this, NotMarkedPDFErrors::kMCIDNotZero);
    case MoxType::kNull:
      RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNoKids);
    default:
      RAISE_NotMarkedPDF(NotMarkedPDFErrors::kBadParentKids);
  }
}

MoxObj LSKidRec::GetPage() const {
  for (const MoxObj holder : {KidObject(*this, NotMarkedPDFErrors::kMCIDMismatch), element}) {
    if (const std::optional<MoxObj> page = MoxDictGetDict(holder, Pg_K)) return *page;
  }
  RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNoPage);
}

std::optional<MoxObj> LSKidRec::GetOBJR() const {
  RequireElement(element);
  const MoxObj kid = KidObject(*this, NotMarkedPDFErrors::kBadParentKids);
  const MoxObj object = MoxDictGet(kid, Obj_K);
  if (MoxDictGetName(kid, Type_K) != KSAtom{OBJR_K} || MoxIsNull(object)) return std::nullopt;
  return object;
}

std::optional<int32_t> LSKidRec::GetMCID() const {
  RequireElement(element);
  const MoxObj kids = GetFromParent(K_K);
  if (const std::optional<int32_t> mcid = MoxAsInt(kids)) return mcid;
  if (!MoxIsArray(kids)) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kBadKids);

  const MoxObj kid = MoxArrayGet(kids, index);
  if (MoxDictGetName(kid, Type_K) != KSAtom{MCR_K}) return MoxAsInt(kid);
  const std::optional<int32_t> mcid = MoxDictGetInt(kid, MCID_K);
  if (!mcid) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kBadMCR);
  return mcid;
}

bool LSKidRec::IsInLSElement(MoxObj ancestor) const {
  const auto isAncestor = [&](MoxObj object) { return MoxObjEqual(object, ancestor) != 0; };
  return isAncestor(Manifest()) || std::ranges::any_of(LSElement_MeAndAncestors(element), isAncestor);
}

std::optional<LSKidRec> LSKidRec::GetNextLeaf() const { return NeighbouringLeaf(*this, 1); }

std::optional<LSKidRec> LSKidRec::GetPreviousLeaf() const { return NeighbouringLeaf(*this, -1); }

std::optional<LSKidRec> LSElement_ToLSKid(MoxObj element) {
  const MoxObj parent = MoxDictGet(element, P_K);
  if (MoxIsNull(parent)) return std::nullopt;
  RequireElement(parent);

  const MoxObj kids = MoxDictGet(parent, K_K);
  if (MoxIsDict(kids)) {
    if (MoxObjEqual(kids, element)) return LSKidRec{parent, 0};
  } else if (MoxIsArray(kids)) {
    for (int32_t i = 0, count = MoxArrayLength(kids); i < count; ++i) {
      if (MoxObjEqual(MoxArrayGet(kids, i), element)) return LSKidRec{parent, i};
    }
  } else {
    RAISE_NotMarkedPDF(NotMarkedPDFErrors::kBadParentKids);
  }
  RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNotKidOfParent);
}

LSKidRec LSElement_FirstLeafKid(MoxObj element) { return LeafAt(End::kFirst, element); }

LSKidRec LSElement_LastLeafKid(MoxObj element) { return LeafAt(End::kLast, element); }
