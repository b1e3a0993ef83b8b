#include "export/core/header/color_table.h"

#include <algorithm>

#include "export/core/writer/markup.h"
#include "foundation/atoms.h"
#include "sdk/mox.h"

namespace {

using Components = KSFixed[4];

RTFColor FromGray(const Components& value) {
  const uint8_t level = RTFColor::FixedRoundToUns8(value[0]);
  return {level, level, level};
}

RTFColor FromRGB(const Components& value) {
  return {RTFColor::FixedRoundToUns8(value[0]), RTFColor::FixedRoundToUns8(value[1]),
          RTFColor::FixedRoundToUns8(value[2])};
}

RTFColor FromCMYK(const Components& value, KSFixed white) {
  const auto light = [&](KSFixed ink) {
    return static_cast<KSFixed>(white - std::clamp<int64_t>(int64_t{ink} + value[3], 0, white));
  };
  return FromRGB({light(value[0]), light(value[1]), light(value[2])});
}

}  // namespace

RTFColor::RTFColor(MoxObj value) {
  if (MoxObjGetType(value) != MoxType::kArray) return;
  const auto component = [&](int32_t index) {
    return static_cast<uint8_t>(std::clamp(MoxFixedValue(MoxArrayGet(value, index)), 0, kFixedOne) * 255 / kFixedOne);
  };
  *this = {component(0), component(1), component(2)};
}

RTFColor RTFColor::GetRGBColorFromPDColor(const PDColorValueRec& value) {
  switch (value.space) {
    case PDColorSpace::kGray:
      return FromGray(value.value);
    case PDColorSpace::kRGB:
      return FromRGB(value.value);
    case PDColorSpace::kCMYK:
      return FromCMYK(value.value, kFixedOne);
    default:
      return {};
  }
}

RTFColor RTFColor::GetRGBColorFromPDEColor(const PDEColorSpec& spec) {
  const KSAtom family = PDEColorSpaceGetName(spec.space);
  if (family == DeviceRGB_K || family == CalRGB_K) return FromRGB(spec.value);
  if (family == DeviceGray_K) return FromGray(spec.value);
  return family == DeviceCMYK_K ? FromCMYK(spec.value, kFixedOne - 1) : RTFColor();
}

uint8_t RTFColor::FixedRoundToUns8(KSFixed value) {
  return static_cast<uint8_t>(std::min((std::clamp(value, 0, kFixedOne) + 128) >> 8, 255));
}

int32_t RTFColorMgr::FindRTFColor(const RTFColor& color) const {
  const auto found = firstIndexes_.find(color);
  return found != firstIndexes_.end() ? found->second : -1;
}

int32_t RTFColorMgr::AddRTFColor(const RTFColor& color) {
  const auto index = static_cast<int32_t>(colors_.size());
  colors_.push_back(color);
  firstIndexes_.try_emplace(color, index);
  return index;
}

int32_t RTFColorMgr::FindOrAddColor(const RTFColor& color) {
  const int32_t index = FindRTFColor(color);
  return index >= 0 ? index : AddRTFColor(color);
}

miString RTFColorMgr::EmitColorTable() const {
  miString out = "{\\colortbl";
  for (const RTFColor& color : colors_) {
    AppendMarkup(out, "\\red", color.red, "\\green", color.green, "\\blue", color.blue, ';');
  }
  return out + '}';
}
