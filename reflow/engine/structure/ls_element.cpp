#include "reflow/engine/structure/ls_element.h"

#include <algorithm>
#include <ranges>

#include "foundation/atoms.h"
#include "reflow/engine/structure/object_chain.h"
#include "reflow/engine/structure/role_map.h"

namespace {

/// An element with more kids is a chapter or a whole book, which every one of its pages would have to read through.
constexpr int32_t kMostKidsOfLink = 256;

using RoleTest = bool (*)(KSAtom role);

/// `index` counts as `LSElement_KidCount` does.
MoxObj KidOf(MoxObj element, int32_t index) {
  const MoxObj kids = MoxDictGet(element, K_K);
  return MoxIsArray(kids) ? MoxArrayGet(kids, index) : kids;
}

std::optional<MoxObj> LinkAnnotOf(MoxObj kid) {
  if (MoxDictGetName(kid, Type_K) != KSAtom{OBJR_K}) return std::nullopt;
  const std::optional<MoxObj> annot = MoxDictGetDict(kid, Obj_K);
  if (!annot) return std::nullopt;
  const KSAtom subtypes[] = {Link_K, Highlight_K, Underline_K, Squiggly_K, StrikeOut_K};
  const KSAtom subtype = MoxDictGetName(*annot, Subtype_K).value_or(kNoAtom);
  return std::ranges::count(subtypes, subtype) > 0 ? annot : std::nullopt;
}

/// The first of the elements at `indices` whose primitive role `matches`.
template <typename Indices>
RoleMatch FirstMatch(const ReflowRoleMapRec& roles, const Lineage& lineage, Indices&& indices, RoleTest matches) {
  for (const size_t index : indices) {
    const KSAtom role = roles.GetPrimitiveRole(lineage.SubtypeAt(index));
    if (matches(role)) return {role, lineage.ElementAt(index)};
  }
  return {};
}

RoleMatch FirstMatch(const ReflowRoleMapRec& roles, const Lineage& lineage, RoleTest matches) {
  return FirstMatch(roles, lineage, std::views::iota(size_t{0}, lineage.Size()), matches);
}

/// The same from the eldest of the first `count` down.
RoleMatch LastMatch(const ReflowRoleMapRec& roles, const Lineage& lineage, size_t count, RoleTest matches) {
  return FirstMatch(roles, lineage, std::views::iota(size_t{0}, count) | std::views::reverse, matches);
}

}  // namespace

KSAtom LSElement_GetSubtype(MoxObj element) { return MoxDictGetName(element, S_K).value_or(kNoAtom); }

int32_t LSElement_KidCount(MoxObj element) {
  const MoxObj kids = MoxDictGet(element, K_K);
  if (MoxIsArray(kids)) return MoxArrayLength(kids);
  return MoxIsDict(kids) ? 1 : 0;
}

std::optional<MoxObj> LSElement_GetParent(MoxObj element) { return MoxDictGetDict(element, P_K); }

miVector<MoxObj> LSElement_MeAndAncestors(MoxObj element) { return FollowChain(element, LSElement_GetParent); }

Lineage::Lineage(MoxObj element) : elements_(LSElement_MeAndAncestors(element)) {
  subtypes_.reserve(elements_.size());
  for (const MoxObj each : elements_) subtypes_.push_back(LSElement_GetSubtype(each));
}

Lineage LineageBook::Of(MoxObj element) {
  miVector<MoxObj> elements = FollowChain(element, [&](MoxObj each) { return EntriesOf(each).parent; });
  miVector<KSAtom> subtypes;
  subtypes.reserve(elements.size());
  for (const MoxObj each : elements) subtypes.push_back(EntriesOf(each).subtype);
  return {std::move(elements), std::move(subtypes)};
}

const LineageBook::Entries& LineageBook::EntriesOf(MoxObj element) {
  const auto [known, isNew] = entries_.try_emplace(element);
  if (isNew) known->second = {LSElement_GetParent(element), LSElement_GetSubtype(element)};
  return known->second;
}

bool LSElement_IsFirstKidOf(MoxObj element, MoxObj parent) { return MoxObjEqual(KidOf(parent, 0), element); }

bool LSElement_IsLastKidOf(MoxObj element, MoxObj parent) {
  return MoxObjEqual(KidOf(parent, LSElement_KidCount(parent) - 1), element);
}

bool LSElement_IsMCIDKidOnPage(MoxObj kid, MoxObj page) {
  if (MoxAsInt(kid)) return true;
  if (MoxDictGetName(kid, Type_K) != KSAtom{MCR_K} || !MoxDictGetInt(kid, MCID_K)) return false;
  const std::optional<MoxObj> kidPage = MoxDictGetDict(kid, Pg_K);
  return kidPage && MoxObjEqual(*kidPage, page);
}

int32_t LSElement_MCIDKidCount(MoxObj element, MoxObj page) {
  int32_t onPage = 0;
  for (int32_t i = 0, count = LSElement_KidCount(element); i < count; ++i) {
    if (LSElement_IsMCIDKidOnPage(KidOf(element, i), page)) ++onPage;
  }
  return onPage;
}

std::optional<MoxObj> LSElement_HasLinkAnnotKid(MoxObj element) {
  for (int32_t i = LSElement_KidCount(element) - 1; i >= 0; --i) {
    if (const std::optional<MoxObj> annot = LinkAnnotOf(KidOf(element, i))) return annot;
  }
  return std::nullopt;
}

std::optional<MoxObj> LSElement_GetLink_Me_OrAncestor(MoxObj element) { return LinkAnnotFinder().Find(element); }

std::optional<MoxObj> LinkAnnotFinder::Find(MoxObj element) { return Find(Lineage(element)); }

std::optional<MoxObj> LinkAnnotFinder::Find(const Lineage& lineage) {
  for (size_t index = 0; index < lineage.Size(); ++index) {
    const MoxObj candidate = lineage.ElementAt(index);
    auto known = annotOfElement_.find(candidate);
    if (known == annotOfElement_.end()) {
      const bool mayBeLink = LSElement_KidCount(candidate) <= kMostKidsOfLink;
      known = annotOfElement_.emplace(candidate, mayBeLink ? LSElement_HasLinkAnnotKid(candidate) : std::nullopt).first;
    }
    if (known->second) return known->second;
  }
  return std::nullopt;
}

RoleMatch LSElement_GetPrimitive_MeOrAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage) {
  return FirstMatch(roles, lineage, [](KSAtom role) { return role != kNoAtom; });
}

RoleMatch LSElement_GetBLSE_MeOrAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage) {
  return FirstMatch(roles, lineage, ReflowRoleMapRec::IsRoleBLSE);
}

RoleMatch LSElement_GetRuby_MeOrEldestAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage) {
  size_t named = 0;
  while (named < lineage.Size() && lineage.SubtypeAt(named) != kNoAtom) ++named;
  return LastMatch(roles, lineage, named, ReflowRoleMapRec::IsRoleRubyLike);
}

RoleMatch LSElement_GetTable_MeOrEldestAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage) {
  return LastMatch(roles, lineage, lineage.Size(), ReflowRoleMapRec::IsRoleTableLike);
}

RoleMatch LSElement_GetIllustration_MeOrEldestAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage) {
  return LastMatch(roles, lineage, lineage.Size(), ReflowRoleMapRec::IsRoleIllustrationLike);
}

RoleMatch LSElement_GetPrimitive_MeOrAncestor(const ReflowRoleMapRec& roles, MoxObj element) {
  return LSElement_GetPrimitive_MeOrAncestor(roles, Lineage(element));
}

RoleMatch LSElement_GetBLSE_MeOrAncestor(const ReflowRoleMapRec& roles, MoxObj element) {
  return LSElement_GetBLSE_MeOrAncestor(roles, Lineage(element));
}

RoleMatch LSElement_GetRuby_MeOrEldestAncestor(const ReflowRoleMapRec& roles, MoxObj element) {
  return LSElement_GetRuby_MeOrEldestAncestor(roles, Lineage(element));
}

RoleMatch LSElement_GetTable_MeOrEldestAncestor(const ReflowRoleMapRec& roles, MoxObj element) {
  return LSElement_GetTable_MeOrEldestAncestor(roles, Lineage(element));
}

RoleMatch LSElement_GetIllustration_MeOrEldestAncestor(const ReflowRoleMapRec& roles, MoxObj element) {
  return LSElement_GetIllustration_MeOrEldestAncestor(roles, Lineage(element));
}
