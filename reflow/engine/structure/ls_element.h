// Reads a structure element: its role, its kids and its ancestors.
#pragma once

#include <optional>
#include <utility>

#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"

class ReflowRoleMapRec;

/// The name under /S, or `kNoAtom`.
KSAtom LSElement_GetSubtype(MoxObj element);
/// A /K that is a single integer counts 0.
int32_t LSElement_KidCount(MoxObj element);
std::optional<MoxObj> LSElement_GetParent(MoxObj element);
/// `element`, its parent and so on, up to the root or to where the chain would repeat itself.
miVector<MoxObj> LSElement_MeAndAncestors(MoxObj element);

/// What `LSElement_MeAndAncestors` gives, each with its /S, read once for the several questions asked of one element.
class Lineage {
 public:
  explicit Lineage(MoxObj element);
  Lineage(miVector<MoxObj> elements, miVector<KSAtom> subtypes)
      : elements_(std::move(elements)), subtypes_(std::move(subtypes)) {}

  size_t Size() const { return elements_.size(); }
  MoxObj ElementAt(size_t index) const { return elements_[index]; }
  KSAtom SubtypeAt(size_t index) const { return subtypes_[index]; }

 private:
  miVector<MoxObj> elements_;
  miVector<KSAtom> subtypes_;
};

/// Gives the lineage of each element as `Lineage` does, but reads the /P and /S of each element only once: the
/// sequences of a page ask for their elements' lineages, which share most of their ancestors. It must not outlive a
/// change to the structure tree.
class LineageBook {
 public:
  Lineage Of(MoxObj element);

 private:
  struct Entries {
    std::optional<MoxObj> parent;
    KSAtom subtype = kNoAtom;
  };
  const Entries& EntriesOf(MoxObj element);

  miMap<MoxObj, Entries, MoxObjLess> entries_;
};

// These take constant time, however many kids `parent` has.
bool LSElement_IsFirstKidOf(MoxObj element, MoxObj parent);
bool LSElement_IsLastKidOf(MoxObj element, MoxObj parent);

/// Whether `kid` is an integer, or a marked-content reference whose own /Pg is `page`.
bool LSElement_IsMCIDKidOnPage(MoxObj kid, MoxObj page);
int32_t LSElement_MCIDKidCount(MoxObj element, MoxObj page);

/// The last link or text-markup annotation that a direct kid of `element` refers to.
std::optional<MoxObj> LSElement_HasLinkAnnotKid(MoxObj element);
/// The link or text-markup annotation of the nearest element that has one. Those with hundreds of kids are passed over.
/// It reads all kids of every ancestor.
std::optional<MoxObj> LSElement_GetLink_Me_OrAncestor(MoxObj element);

/// Answers as `LSElement_GetLink_Me_OrAncestor` does, but reads the kids of each element only once. It must not outlive
/// a change to the structure tree.
class LinkAnnotFinder {
 public:
  std::optional<MoxObj> Find(MoxObj element);
  std::optional<MoxObj> Find(const Lineage& lineage);

 private:
  miMap<MoxObj, std::optional<MoxObj>, MoxObjLess> annotOfElement_;
};

/// What a search by role found: `kNoAtom` and the null object when it found nothing.
struct RoleMatch {
  KSAtom role = kNoAtom;  ///< The primitive role.
  MoxObj element;

  explicit operator bool() const { return role != kNoAtom; }
};

// Each of these also takes the element's lineage in its place.

RoleMatch LSElement_GetPrimitive_MeOrAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage);
RoleMatch LSElement_GetBLSE_MeOrAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage);
RoleMatch LSElement_GetRuby_MeOrEldestAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage);
RoleMatch LSElement_GetTable_MeOrEldestAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage);
RoleMatch LSElement_GetIllustration_MeOrEldestAncestor(const ReflowRoleMapRec& roles, const Lineage& lineage);
RoleMatch LSElement_GetPrimitive_MeOrAncestor(const ReflowRoleMapRec& roles, MoxObj element);
RoleMatch LSElement_GetBLSE_MeOrAncestor(const ReflowRoleMapRec& roles, MoxObj element);
/// Looks no further than the first element without a role.
RoleMatch LSElement_GetRuby_MeOrEldestAncestor(const ReflowRoleMapRec& roles, MoxObj element);
RoleMatch LSElement_GetTable_MeOrEldestAncestor(const ReflowRoleMapRec& roles, MoxObj element);
RoleMatch LSElement_GetIllustration_MeOrEldestAncestor(const ReflowRoleMapRec& roles, MoxObj element);
