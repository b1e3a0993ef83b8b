/*
 * Reads colours, border colours and border thicknesses from attribute dictionaries. A border is
 * tried first as one value for all four sides and then as an array with a value for each side. A
 * value that does not fit gives a colour that is not valid or a border that is not set.
 */
#include "reflow/engine/structure/layout_colors.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "reflow/content/objects/mox_access.h"

namespace {

template <typename Value>
BorderAttribute<Value> OnAllSides(const Value& value) {
  return {.sides = {value, value, value, value}, .set = true, .uniform = true};
}

/// Unset unless `read` gives a value for each of the first four items of `array`.
template <typename Value, typename Read, typename Equal>
BorderAttribute<Value> SideBySide(MoxObj array, Read read, Equal equal) {
  BorderAttribute<Value> border;
  int32_t index = 0;
  for (Value& side : border.sides) {
    const std::optional<Value> value = read(MoxArrayGet(array, index++));
    // One unreadable side discards the whole border, so a border that is set has four values that
    // were really read.
    if (!value) return {};
    side = *value;
  }
  border.set = true;
  border.uniform = std::ranges::all_of(border.sides, [&](const Value& side) { return equal(side, border.sides[0]); });
  return border;
}

std::optional<t_ReflowRGBColorRec> BorderColorOfSide(MoxObj item) {
  // A bare number is refused here, though MoxArrayGetRGBColor would take it as a grey.
  if (!MoxIsArray(item) && !MoxIsNull(item)) return std::nullopt;
  const t_ReflowRGBColorRec color = MoxArrayGetRGBColor(item);
  return color.valid ? std::optional(color) : std::nullopt;
}

}  // namespace

bool EqualRGBColor(const t_ReflowRGBColorRec& a, const t_ReflowRGBColorRec& b) {
  return a.valid && b.valid && a.red == b.red && a.green == b.green && a.blue == b.blue;
}

t_ReflowRGBColorRec MoxArrayGetRGBColor(MoxObj value) {
  // Null is black, so a caller that must tell an absent key from black looks for the key first, as
  // ReadOwnValues does through DictWith.
  if (MoxIsNull(value)) return {.valid = true};
  if (const std::optional<KSFixed> grey = MoxAsFixed(value)) return {*grey, *grey, *grey, true};

  const std::optional<KSFixed> red = MoxArrayGetFixed(value, 0);
  const std::optional<KSFixed> green = MoxArrayGetFixed(value, 1);
  const std::optional<KSFixed> blue = MoxArrayGetFixed(value, 2);
  if (!red || !green || !blue) return {};
  return {*red, *green, *blue, true};
}

t_ReflowRGBColorRec MoxDictGetRGBColor(MoxObj dict, KSAtom key) { return MoxArrayGetRGBColor(MoxDictGet(dict, key)); }

t_BorderColorRec MoxDictGetBorderColor(MoxObj dict, KSAtom key) {
  const std::optional<MoxObj> array = MoxDictGetArray(dict, key);
  if (!array) return {};
  // Three leading numbers make one colour. With four arrays the first item is no number, so the
  // sides are read one by one.
  if (const t_ReflowRGBColorRec color = MoxArrayGetRGBColor(*array); color.valid) return OnAllSides(color);
  return SideBySide<t_ReflowRGBColorRec>(*array, BorderColorOfSide, EqualRGBColor);
}

t_BorderThicknessRec MoxDictGetBorderThickness(MoxObj dict, KSAtom key) {
  const MoxObj value = MoxDictGet(dict, key);
  if (const std::optional<KSFixed> thickness = MoxAsFixed(value)) return OnAllSides(*thickness);
  return SideBySide<KSFixed>(value, MoxAsFixed, std::equal_to());
}
