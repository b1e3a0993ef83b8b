// The colours and borders among the layout attributes.
#pragma once

#include <array>

#include "sdk/types.h"

struct t_ReflowRGBColorRec {
  KSFixed red = 0;
  KSFixed green = 0;
  KSFixed blue = 0;
  bool valid = false;
};

/// A border attribute, with one value for each side in the order of its array: before, after, start, end.
template <typename Value>
struct BorderAttribute {
  std::array<Value, 4> sides{};
  bool set = false;      ///< The attribute was read.
  bool uniform = false;  ///< All sides are alike.
};
using t_BorderColorRec = BorderAttribute<t_ReflowRGBColorRec>;
using t_BorderThicknessRec = BorderAttribute<KSFixed>;

/// Whether both are valid and alike.
bool EqualRGBColor(const t_ReflowRGBColorRec& a, const t_ReflowRGBColorRec& b);

/// Three numbers, a single number for a grey, or null for black.
t_ReflowRGBColorRec MoxArrayGetRGBColor(MoxObj value);
t_ReflowRGBColorRec MoxDictGetRGBColor(MoxObj dict, KSAtom key);
/// One colour, or an array of four.
t_BorderColorRec MoxDictGetBorderColor(MoxObj dict, KSAtom key);
/// One number, or an array of four.
t_BorderThicknessRec MoxDictGetBorderThickness(MoxObj dict, KSAtom key);
