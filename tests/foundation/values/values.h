// Dynamic values, written down briefly.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "foundation/values/agg.h"

inline CAgg Str(const char* text) { return CEStr(text, kESEPDText); }

inline CAgg Bool(bool flag) {
  CAgg value;
  // The conversion makes an empty value a boolean and returns a reference to it, which the
  // assignment then fills.
  value.toKSBool() = flag;
  return value;
}

inline CAgg Atom(const char* name) {
  CAgg value;
  value.toKSAtom() = KSAtomFromString(name);
  return value;
}

inline CAgg List(std::initializer_list<CAgg> elements) {
  CAgg value;
  value.toVector() = elements;
  return value;
}

inline CAgg Dict(std::initializer_list<std::pair<const char*, CAgg>> entries) {
  CAgg value;
  // Sets the kind first, so that a list without entries still gives a dictionary. Of two equal
  // keys the later one wins.
  value.toMap();
  for (const auto& [key, element] : entries) value[key] = element;
  return value;
}
