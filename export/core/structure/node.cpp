/*
 * Answers questions about structure nodes by wrapping host calls and settling their edge cases in
 * one place. The general type test prefers the standard type over the type as written, the page
 * lookup turns a host error into a negative number, and the range over kids treats a null node or
 * list as empty. No state is kept between calls.
 */
#include "export/core/structure/node.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"

KSAtom NodeType(TrelliNode node) {
  const KSAtom standardType = TrelliNodeGetStandardType(node);
  return standardType != kNoAtom ? standardType : TrelliNodeGetType(node);
}

bool HasType(TrelliNode node, std::initializer_list<KSAtom> types) {
  return node != nullptr && std::find(types.begin(), types.end(), NodeType(node)) != types.end();
}

bool HasStandardType(TrelliNode node, KSAtom type) {
  return node != nullptr && TrelliNodeGetStandardType(node) == type;
}

bool IsParagraphOrHeading(TrelliNode node) { return HasType(node, {P_K, H1_K, H2_K, H3_K, H4_K, H5_K, H6_K}); }

bool IsStructureElement(TrelliNode node) { return TrelliNodeGetCategory(node) == TrelliCategory::kElement; }

bool IsMarkedContent(TrelliNode node) { return TrelliNodeGetCategory(node) == TrelliCategory::kMarkedContent; }

KSFixedRect NodeBox(TrelliNode node) {
  KSFixedRect box;
  TrelliNodeGetBBox(node, &box);
  return box;
}

KSFixedRect NodeBoxOnPage(TrelliNode node) {
  KSFixedRect box;
  TrelliNodeGetBBoxOnPage(node, &box);
  return box;
}

int32_t NodePageNumber(TrelliNode node) {
  TrelliNodeInfoRec info;
  // `miTry` gives 0 on success, and `info` is read only then, since a failed call may leave it
  // unset.
  return miTry([&] { TrelliNodeGetInfo(node, &info); }) == 0 ? info.pageNumber : -1;
}

CKSText NodeText(TrelliNode node, uint32_t flags) {
  return CKSTextEnclose(flags < kTrelliNodeNeedsTextOptions ? TrelliNodeGetText(node)
                                                            : TrelliNodeGetTextWithOptions(node, kTrelliTextOptions));
}

uint32_t NodeFlags(TrelliNode node) {
  TrelliNodeInfoRec info;
  TrelliNodeGetInfo(node, &info);
  return info.flags;
}

void CheckStructureDepth(int depth) {
  // Depth 256 still passes; 257 is the first to raise.
  if (depth <= kMaxStructureDepth) return;
  miRaise(KSRegisterErrorString(kErrorSeverityAlways, "The document's structure is nested too deeply."));
}

Kids::Kids(TrelliNode node) : list_(node != nullptr ? TrelliNodeGetKids(node) : nullptr) {
  // A negative length becomes 0, because iteration stops only when the index equals the size.
  if (list_ != nullptr) size_ = std::max(TrelliNodeListGetLength(list_), 0);
}

TrelliNode Kids::operator[](int32_t index) const {
  return index >= 0 && index < size_ ? TrelliNodeListGetItem(list_, index) : nullptr;
}
