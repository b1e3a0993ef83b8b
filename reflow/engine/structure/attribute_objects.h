// Finds the attribute objects of structure elements.
#pragma once

#include <optional>

#include "foundation/memory/containers.h"
#include "reflow/engine/structure/class_map.h"
#include "sdk/types.h"

/// The attribute objects of one owner that have been gathered from elements, in the order in which they take effect.
class AttributeObjects {
 public:
  /// `classMap` may be null, and outlives this.
  AttributeObjects(KSAtom owner, const ReflowClassMapRec* classMap) : owner_(owner), classMap_(classMap) {}

  /// Adds those of /A, then those of the classes in /C. Raises when either has a type that it cannot have.
  void AddFrom(MoxObj element);
  /// Adds those of the ancestors of `element` that lie below `stopAt`, the nearest first.
  void AddFromAncestors(MoxObj element, MoxObj stopAt);

  /// The first that has `key`.
  std::optional<MoxObj> DictWith(KSAtom key) const;
  /// The value of `key` in that one, or the null object.
  MoxObj ValueOf(KSAtom key) const;

 private:
  void AddAttributes(MoxObj attributes, int32_t revision);
  void AddClasses(MoxObj classes, int32_t revision);

  KSAtom owner_ = kNoAtom;
  const ReflowClassMapRec* classMap_ = nullptr;
  miVector<MoxObj> objects_;
};
