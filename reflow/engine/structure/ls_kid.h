// One kid of a structure element, and the walk from leaf to leaf.
#pragma once

#include <optional>

#include "sdk/mox.h"

/// Names a kid through its parent. Malformed structure raises a `NotMarkedPDFErrors` code; a cycle just ends a walk.
struct LSKidRec {
  MoxObj element;      ///< The element whose /K holds the kid.
  int32_t index = -1;  ///< The position in /K; 0 when /K is a single kid.

  static LSKidRec Null() { return {}; }
  bool IsNull() const { return index < 0; }
  bool operator==(const LSKidRec& other) const;

  bool ParentIs(MoxType type) const;
  MoxObj GetFromParent(KSAtom key) const;
  MoxObj GetFromParent(const char* key) const;

  /// The kid itself.
  MoxObj Manifest() const;
  /// The kid's own /Pg, else its element's.
  MoxObj GetPage() const;
  /// What the kid refers to, when it is an object reference.
  std::optional<MoxObj> GetOBJR() const;
  std::optional<int32_t> GetMCID() const;
  /// Whether the kid is `ancestor` or lies inside it.
  bool IsInLSElement(MoxObj ancestor) const;

  // The neighbouring leaves in document order, on whichever page.
  std::optional<LSKidRec> GetNextLeaf() const;
  std::optional<LSKidRec> GetPreviousLeaf() const;
};

/// The position of `element` among its parent's kids; nothing for the root. It searches all of the parent's kids.
std::optional<LSKidRec> LSElement_ToLSKid(MoxObj element);
LSKidRec LSElement_FirstLeafKid(MoxObj element);
LSKidRec LSElement_LastLeafKid(MoxObj element);
