// An atom that is made when it is first needed.
#pragma once

#include "sdk/core.h"

/// Can be initialised as a constant, before the host's tables are there. `name` must outlive it.
class CLazyAtom {
 public:
  explicit constexpr CLazyAtom(const char* name) : name_(name) {}

  // NOLINTNEXTLINE(google-explicit-constructor): it stands wherever an atom does.
  operator KSAtom() const { return atom_ != kNoAtom ? atom_ : lookUpAtom(); }

  KSAtom lookUpAtom() const { return atom_ = KSAtomFromString(name_); }

 private:
  mutable KSAtom atom_ = kNoAtom;
  const char* name_;
};
