/*
 * Leads from a marked-content number, or an annotation, to the structure element that owns it. One
 * of the two Handle methods has to run first: it checks the tree and stores the page and its
 * owners. GetLeafKid then finds the owner and the kid's place in it, from an index that is filled
 * as owners are met.
 */
#include "reflow/engine/context/page_structure.h"

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/objects/mox_access.h"

namespace {

using enum NotMarkedPDFErrors;

void Require(bool condition, NotMarkedPDFErrors otherwise) {
  if (!condition) RAISE_NotMarkedPDF(otherwise);
}

/// The MCID of a kid of `element`, when it stands for content of the page.
std::optional<int32_t> MCIDOnPage(MoxObj kid, MoxObj element, MoxObj pageDict) {
  // A kid is a plain number, which stands for content on the element's own /Pg, or a
  // marked-content reference, whose /Pg goes before the element's. Other kids, such as child
  // elements, give no number.
  const bool isReference = MoxDictGetName(kid, Type_K) == MCR_K;
  const MoxObj page = MoxDictGet(isReference && MoxDictKnown(kid, Pg_K) ? kid : element, Pg_K);
  if (!MoxObjEqual(page, pageDict)) return std::nullopt;
  return isReference ? MoxDictGetInt(kid, MCID_K) : MoxAsInt(kid);
}

}  // namespace

void PageStructure::HandleTaggedPage(const SourcePage& page) {
  const MoxObj root = MoxDictGet(page.catalog, StructTreeRoot_K);
  Require(MoxIsDict(root), kNoStructTreeRoot);
  const MoxObj parentTree = MoxDictGet(root, ParentTree_K);
  Require(MoxIsDict(parentTree), kNoParentTree);
  const auto key = MoxDictGetInt(page.dict, StructParents_K);
  if (!key) RAISE_NotMarkedPDF(kNoStructParents);

  pageDict_ = page.dict;
  parentTree_ = PDNumTreeFromMoxObj(parentTree);
  // The page's key gives either an array of owners, indexed by MCID, or a single element.
  pageParents_ = PDNumTreeGet(*parentTree_, *key);
  Require(MoxIsDict(pageParents_) || MoxIsArray(pageParents_), kBadStructParents);
  Require(MoxIsDict(page.resources), kNoResources);
}

void PageStructure::HandleUntaggedPage(const SourcePage& page, const InferredStructure& inferred) {
  Require(MoxObjGetType(inferred.contents) == MoxType::kStream, kInferenceFailed);
  Require(MoxIsDict(inferred.resources), kNoInferredResources);
  Require(MoxIsDict(inferred.root), kNoInferredStructTreeRoot);
  Require(MoxIsArray(inferred.parents), kNoInferredStructParents);
  // parentTree_ stays empty here, so LookupOBJR finds no owner and raises.
  pageDict_ = page.dict;
  pageParents_ = inferred.parents;
}

LSKidRec PageStructure::GetLeafKid(int32_t mcid) {
  if (MoxIsDict(pageParents_)) {
    // A single owner stands for MCID 0 alone.
    Require(mcid == 0, kMCIDNotZero);
    return {pageParents_, 0};
  }
  const MoxObj owner = OwnerOf(mcid);
  const MoxObj kids = MoxDictGet(owner, K_K);
  // A /K that is no array holds one kid, which gets index 0.
  if (MoxIsDict(kids) || MoxAsInt(kids) == mcid) return {owner, 0};
  // Raises when /K is missing or is another number, such as 5 when 3 is asked for.
  Require(!MoxIsNull(kids) && !MoxAsInt(kids), kMCIDMismatch);
  Require(MoxIsArray(kids), kBadParentKids);

  // With kids 7, an element and 8, asking for 7 also notes 8 at index 2, so the later question
  // needs no second reading. An MCID still missing after this raises.
  if (!kidIndexOfMCID_.contains(mcid)) IndexKids(owner);
  const auto found = kidIndexOfMCID_.find(mcid);
  if (found == kidIndexOfMCID_.end()) RAISE_NotMarkedPDF(kMCIDNotAmongKids);
  return {owner, found->second};
}

MoxObj PageStructure::LookupOBJR(MoxObj annot) const {
  // An annotation has its own key, /StructParent, and the tree holds one element for it, not an
  // array.
  const auto key = MoxDictGetInt(annot, StructParent_K);
  if (!key) RAISE_NotMarkedPDF(kObjRefLacksStructParent);
  const MoxObj owner = parentTree_ ? PDNumTreeGet(*parentTree_, *key) : MoxObj{};
  Require(MoxIsDict(owner), kObjRefNotDict);
  return owner;
}

MoxObj PageStructure::OwnerOf(int32_t mcid) const {
  // Numbers come from the page's content and may not fit the array of owners.
  Require(mcid >= 0 && mcid < MoxArrayLength(pageParents_), kMCIDOutOfRange);
  const MoxObj owner = MoxArrayGet(pageParents_, mcid);
  Require(!MoxIsNull(owner), kNullParentEntry);
  Require(MoxIsDict(owner), kParentEntryNotDict);
  return owner;
}

/// Notes all content that `element` owns on the page at once, so that its kids are read only once.
void PageStructure::IndexKids(MoxObj element) {
  const MoxObj kids = MoxDictGet(element, K_K);
  for (int32_t index = 0, count = MoxArrayLength(kids); index < count; ++index) {
    const auto mcid = MCIDOnPage(MoxArrayGet(kids, index), element, pageDict_);
    // A kid is noted only when the page's owners name this element too, so the index can go by
    // MCID alone. When a number appears twice, emplace keeps the first kid.
    if (mcid && MoxObjEqual(MoxArrayGet(pageParents_, *mcid), element)) kidIndexOfMCID_.emplace(*mcid, index);
  }
}
