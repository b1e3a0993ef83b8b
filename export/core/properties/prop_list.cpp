#include "export/core/properties/prop_list.h"

#include <algorithm>

#include "export/core/properties/units.h"
#include "export/core/structure/node.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"
#include "foundation/util/rounding.h"
#include "sdk/kest_support.h"
#include "sdk/mox.h"

namespace {

bool IsNull(MoxObj object) { return MoxObjGetType(object) == MoxType::kNull; }

/// The null object when `node` is no structure element or lacks the attribute.
MoxObj AttributeOrNull(TrelliNode node, KSAtom name, KSAtom owner) {
  return IsStructureElement(node) ? FindAttribute(node, name, owner).value_or(MoxObj()) : MoxObj();
}

template <typename Predicate>
MoxObj FindOnAncestors(TrelliNode node, KSAtom name, KSAtom owner, Predicate counts) {
  for (int depth = 0; (node = TrelliNodeGetParent(node)) != nullptr; ++depth) {
    CheckStructureDepth(depth);
    if (!counts(node)) continue;
    if (const MoxObj value = AttributeOrNull(node, name, owner); !IsNull(value)) return value;
  }
  return {};
}

MoxObj OwnOrInherited(TrelliNode node, KSAtom name, KSAtom owner) {
  const MoxObj own = AttributeOrNull(node, name, owner);
  return IsNull(own) ? RTFPropList::GetInheritedPropAsMoxObj(node, name, owner) : own;
}

/// Only an array of four has a value for each edge. One of three is a colour for all of them.
std::optional<BorderDict> SpreadOverEdges(MoxObj value) {
  const MoxType type = MoxObjGetType(value);
  if (type == MoxType::kNull || type == MoxType::kStream) return std::nullopt;

  BorderDict edges;
  const bool perEdge = type == MoxType::kArray && MoxArrayLength(value) == std::ssize(edges);
  for (int32_t i = 0; i < std::ssize(edges); ++i) edges[i] = perEdge ? MoxArrayGet(value, i) : value;
  return edges;
}

/// `(points * factor + 1) / divisor`, rounded to the nearest integer.
int32_t ScaleAndRound(KSFixed points, KSFixed factor, KSFixed divisor) {
  const KSFixed scaled = KSFixedDiv(CKSFixedAdd(KSFixedMul(points, factor), kFixedOne), divisor);
  return CKSFixedAdd(scaled, kFixedOne / 2) >> 16;
}

}  // namespace

std::optional<MoxObj> FindAttribute(TrelliNode element, KSAtom name, KSAtom owner) {
  TrelliAttr attribute = TrelliNodeFindAttr(element, name, owner);
  return attribute != nullptr ? std::optional(TrelliAttrGetValue(attribute)) : std::nullopt;
}

RTFPropList::RTFPropList(TrelliNode node) {
  if (node == nullptr || !IsStructureElement(node)) return;
  if (TrelliClassMap classMap = TrelliDocGetClassMap(TrelliNodeGetDoc(node))) {
    for (int32_t i = 0, count = TrelliNodeGetNumClasses(node); i < count; ++i) {
      AddAttributes(TrelliClassMapGetAttrs(classMap, TrelliNodeGetClass(node, i)));
    }
  }
  AddAttributes(TrelliNodeGetAttrs(node));
}

void RTFPropList::AddAttributes(TrelliAttrList attributes) {
  if (attributes == nullptr) return;
  for (int32_t i = 0, count = TrelliAttrListGetLength(attributes); i < count; ++i) {
    if (TrelliAttr attribute = TrelliAttrListGetItem(attributes, i)) {
      SetPropAsMoxObj(TrelliAttrGetName(attribute), TrelliAttrGetValue(attribute));
    }
  }
}

void RTFPropList::SetPropAsMoxObj(KSAtom name, MoxObj value) { values_.insert_or_assign(name, value); }

std::optional<MoxObj> RTFPropList::GetPropAsMoxObj(KSAtom name) const {
  const auto found = values_.find(name);
  return found != values_.end() ? std::optional(found->second) : std::nullopt;
}

int32_t RTFPropList::GetPropAsInt(KSAtom name) const {
  const auto value = GetPropAsMoxObj(name);
  return value ? MoxIntegerValue(*value) : 0;
}

KSAtom RTFPropList::GetPropAsName(KSAtom name) const {
  const auto value = GetPropAsMoxObj(name);
  return value ? MoxNameValue(*value) : kNoAtom;
}

KSFixed RTFPropList::GetPropAsFixed(KSAtom name) const {
  const auto value = GetPropAsMoxObj(name);
  return value ? GetMoxFixedValue(*value) : kFixedMin;
}

int32_t RTFPropList::GetPropAsTwips(KSAtom name) const {
  const auto value = GetPropAsMoxObj(name);
  return value ? GetIntValueInTwips(*value) : 0;
}

int32_t RTFPropList::GetStartIndentInTwips() const {
  const auto value = GetPropAsMoxObj(StartIndent_K);
  return value ? MoxObjToTwipsEx(*value) : 0;
}

std::optional<KSFixedRect> RTFPropList::GetBBox() const {
  const auto array = GetPropAsMoxObj(BBox_K);
  if (!array || MoxObjGetType(*array) != MoxType::kArray) return std::nullopt;

  const auto item = [&](int32_t index) { return GetMoxFixedValue(MoxArrayGet(*array, index)); };
  KSFixedRect box{.left = item(0), .top = item(3), .right = item(2), .bottom = item(1)};
  KSFixedRectNormalize(&box);
  return box;
}

std::optional<BorderDict> RTFPropList::GetPropAsBorderDict(KSAtom name) const {
  return SpreadOverEdges(GetPropAsMoxObj(name).value_or(MoxObj()));
}

MoxObj RTFPropList::GetInheritedPropAsMoxObj(TrelliNode node, KSAtom name, KSAtom owner) {
  return FindOnAncestors(node, name, owner, [](TrelliNode) { return true; });
}

MoxObj RTFPropList::GetInheritedPropAsMoxObj(TrelliNode node, std::initializer_list<KSAtom> types, KSAtom name,
                                             KSAtom owner) const {
  if (const auto own = GetPropAsMoxObj(name)) return *own;
  return FindOnAncestors(node, name, owner, [&](TrelliNode ancestor) {
    return std::find(types.begin(), types.end(), TrelliNodeGetStandardType(ancestor)) != types.end();
  });
}

KSAtom RTFPropList::GetInheritedPropAsName(TrelliNode node, KSAtom name, KSAtom owner) {
  const MoxObj value = OwnOrInherited(node, name, owner);
  return MoxObjGetType(value) == MoxType::kName ? MoxNameValue(value) : kNoAtom;
}

int32_t RTFPropList::GetInheritedPropAsInt(TrelliNode node, KSAtom name, KSAtom owner) {
  const MoxObj value = OwnOrInherited(node, name, owner);
  return MoxObjGetType(value) == MoxType::kInteger ? MoxIntegerValue(value) : 0;
}

std::optional<BorderDict> RTFPropList::GetInheritedPropAsBorderDict(TrelliNode node, KSAtom name, KSAtom owner) {
  return SpreadOverEdges(GetInheritedPropAsMoxObj(node, name, owner));
}

TrelliNode RTFPropList::ContainsAnnots(TrelliNode node) {
  const Kids kids(node);
  if (kids.size() != 2 || !IsParagraphOrHeading(node)) return nullptr;
  const bool firstIsAnnot = HasType(kids[0], {Annot_K});
  if (firstIsAnnot == HasType(kids[1], {Annot_K})) return nullptr;
  return kids[firstIsAnnot ? 1 : 0];
}

bool RTFPropList::CanEnlargeWidth(TrelliNode node) {
  TrelliNode next = TrelliNodeGetNextSibling(node);
  if (next == nullptr) return true;
  KSFixedRect widened = NodeBox(node);
  widened.right = CKSFixedAdd(widened.right, CKSFixedSub(widened.right, widened.left));
  const KSFixedRect nextBox = NodeBox(next);
  return !IntersectRect(&widened, &nextBox);
}

int32_t RTFPropList::GetIntValueInTwips(MoxObj number) {
  return ConvertNumber(number, KSInt32ToTwipsEx, FixedToIntValInTwips);
}

int32_t RTFPropList::GetIntValueInHalfPoints(MoxObj number) {
  return ConvertNumber(
      number, [](int32_t points) { return SaturateToInt32(int64_t{points} * 2); }, FixedToIntValInHalfPoints);
}

int32_t RTFPropList::FixedToIntValInTwips(KSFixed points) {
  return ScaleAndRound(points, 30 * kFixedOne, 3 * kFixedOne / 2);
}

int32_t RTFPropList::FixedToIntValInHalfPoints(KSFixed points) {
  return ScaleAndRound(points, 12 * kFixedOne, 6 * kFixedOne);
}
