#include "reflow/content/objects/struct_elem.h"

#include "foundation/atoms.h"
#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/core.h"

namespace {

std::string_view NameText(MoxObj dict, KSAtom key) {
  const auto name = MoxDictGetName(dict, key);
  return name ? KSAtomGetString(*name) : "";
}

MoxObj KidAt(MoxObj element, int32_t n) {
  const MoxObj kids = MoxDictGet(element, K_K);
  return MoxIsArray(kids) ? MoxArrayGet(kids, n) : kids;
}

}  // namespace

bool StructElem::isMoxDict() const { return MoxIsDict(object_); }

bool StructElem::isMoxNull() const { return MoxIsNull(object_); }

bool StructElem::hasK() const { return !MoxIsNull(MoxDictGet(object_, K_K)); }

bool StructElem::isMCR() const { return Type() == "MCR"; }

std::string_view StructElem::S() const { return NameText(object_, S_K); }

std::string_view StructElem::Type() const { return NameText(object_, Type_K); }

std::string_view StructElem::SubType() const { return NameText(object_, Subtype_K); }

StructElem StructElem::P() const { return StructElem(MoxDictGet(object_, P_K)); }

StructElem StructElem::Obj() const { return StructElem(MoxDictGet(KidAt(object_, 0), Obj_K)); }

int32_t StructElem::countItems() const {
  const MoxObj kids = MoxDictGet(object_, K_K);
  const MoxType type = MoxObjGetType(kids);
  if (type == MoxType::kArray) return MoxArrayLength(kids);
  return type == MoxType::kDict || type == MoxType::kInteger ? 1 : 0;
}

bool StructElem::itemN(StructElem& kid, int32_t n) const {
  if (n < 0 || n >= countItems()) return false;
  kid = StructElem(KidAt(object_, n));
  kid.index_ = n;
  kid.mcid_ = MoxAsInt(kid.isMCR() ? MoxDictGet(kid.object_, MCID_K) : kid.object_).value_or(-1);
  return true;
}

bool StructElem::enumItems(StructElem& cursor, Direction direction) const {
  const bool isNew = cursor.index_ < 0;
  if (direction == Direction::kForward) return isNew ? firstItem(cursor) : nextItem(cursor);
  return isNew ? lastItem(cursor) : prevItem(cursor);
}

bool StructElem::findMCID(StructElem& found, int32_t mcid, bool deep) const {
  miVector<StructElem> elements{*this};
  MoxObjSet seen{object_};
  for (size_t i = 0; i < elements.size(); ++i) {
    for (StructElem kid; elements[i].enumItems(kid, Direction::kForward);) {
      if (kid.mcid_ == mcid) {
        found = kid;
        return true;
      }
      if (deep && kid.hasK() && seen.insert(kid.object_).second) elements.push_back(kid);
    }
  }
  return false;
}
