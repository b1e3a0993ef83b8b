// One item of a document's structure tree, and the walk over its kids.
#pragma once

#include <string_view>

#include "foundation/memory/cmi_alloc.h"
#include "sdk/types.h"

/// An element, a marked-content reference, an object reference or an integer kid. It holds handles only. No operation
/// raises for a missing or mistyped entry.
class StructElem : public CmiAlloc {
 public:
  enum class Direction { kBackward = -1, kForward = 1 };

  StructElem() = default;
  explicit StructElem(MoxObj object) : object_(object) {}

  MoxObj object() const { return object_; }
  /// That of an integer kid or a marked-content reference; otherwise -1.
  int32_t mcid() const { return mcid_; }

  bool isSE() const { return isMoxDict(); }
  bool isMoxDict() const;
  bool isMoxNull() const;
  bool hasK() const;
  bool isMCR() const;

  // Empty when the entry is no name.
  std::string_view S() const;
  std::string_view Type() const;
  std::string_view SubType() const;

  StructElem P() const;
  /// What the first kid, an object reference, refers to.
  StructElem Obj() const;

  // Each of these stores a kid and returns true, or finds none and returns false. A kid remembers its place, so a walk
  // also ends when kids are null or repeated.
  int32_t countItems() const;
  bool itemN(StructElem& kid, int32_t n) const;
  bool firstItem(StructElem& kid) const { return itemN(kid, 0); }
  bool lastItem(StructElem& kid) const { return itemN(kid, countItems() - 1); }
  bool nextItem(StructElem& kid) const { return kid.index_ >= 0 && itemN(kid, kid.index_ + 1); }
  bool prevItem(StructElem& kid) const { return kid.index_ >= 0 && itemN(kid, kid.index_ - 1); }
  /// Walks all kids when `cursor` starts out default-constructed.
  bool enumItems(StructElem& cursor, Direction direction) const;
  /// With `deep` the kids' own kids are searched too, each element once.
  bool findMCID(StructElem& found, int32_t mcid, bool deep) const;

 private:
  MoxObj object_;
  int32_t mcid_ = -1;
  int32_t index_ = -1;  ///< Among its parent's kids, when it came from a walk.
};
