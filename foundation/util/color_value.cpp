#include "foundation/util/color_value.h"

#include <algorithm>
#include <span>

#include "foundation/text/mi_string.h"
#include "foundation/util/rounding.h"
#include "sdk/kest_support.h"
#include "sdk/mox.h"

namespace {

using enum PDColorSpace;

constexpr KSFixed kFixedHalf = kFixedOne / 2;

/// The components that the colour's space uses.
template <typename Color>
auto Components(Color& color) {
  const size_t count = color.space == kGray ? 1 : color.space == kRGB ? 3 : color.space == kCMYK ? 4 : 0;
  return std::span(color.value, count);
}

KSFixed FromByte(uint8_t byte) { return FloatToFixed(byte / 255.0); }

uint8_t ToByte(KSFixed component) {
  return static_cast<uint8_t>((std::clamp(component, 0, kFixedOne) * 255 + kFixedHalf) >> 16);
}

KSFixed Complement(int64_t value) { return SaturateToInt32(kFixedOne - value); }

/// The light that an amount of ink leaves.
KSFixed Uninked(int64_t ink) { return Complement(std::min<int64_t>(ink, kFixedOne)); }

/// The first three components, weighted as 0.3, 0.59 and 0.11.
int64_t Luminance(const PDColorValueRec& color) {
  return int64_t{KSFixedMul(color.value[0], 19661)} + KSFixedMul(color.value[1], 38666) +
         KSFixedMul(color.value[2], 7209);
}

PDColorValueRec ToRGB(const PDColorValueRec& color) {
  const auto& [c, m, y, k] = color.value;
  if (color.space == kCMYK) return {kRGB, {Uninked(int64_t{c} + k), Uninked(int64_t{m} + k), Uninked(int64_t{y} + k)}};
  const KSFixed gray = color.space == kGray ? color.value[0] : kFixedHalf;
  return {kRGB, {gray, gray, gray}};
}

PDColorValueRec ToCMYK(const PDColorValueRec& color) {
  const KSFixed* value = color.value;
  if (color.space == kRGB) return {kCMYK, {Complement(value[0]), Complement(value[1]), Complement(value[2])}};
  return {kCMYK, {0, 0, 0, color.space == kGray ? Complement(value[0]) : kFixedHalf}};
}

PDColorValueRec ToGray(const PDColorValueRec& color) {
  if (color.space == kRGB) return {kGray, {SaturateToInt32(Luminance(color))}};
  return {kGray, {color.space == kCMYK ? Uninked(Luminance(color) + color.value[3]) : kFixedHalf}};
}

const char* OperatorOf(PDColorSpace space, bool stroke) {
  if (space == kGray) return stroke ? "G" : "g";
  if (space == kRGB) return stroke ? "RG" : "rg";
  if (space == kCMYK) return stroke ? "K" : "k";
  return "";
}

}  // namespace

PDColorValueRec* KFPDColorValueFromMoxObj(MoxObj array, PDColorValueRec* color) {
  if (MoxObjGetType(array) != MoxType::kArray) return nullptr;
  const int32_t length = MoxArrayLength(array);
  *color = {length == 1 ? kGray : length == 3 ? kRGB : length == 4 ? kCMYK : kNone};
  int32_t index = 0;
  for (KSFixed& component : Components(*color)) component = MoxFixedValue(MoxArrayGet(array, index++));
  return color;
}

MoxObj KFPDColorValueGetMoxObj(MoxDoc doc, const PDColorValueRec* color) {
  const MoxObj array = MoxNewArray(doc, false, static_cast<int32_t>(std::size(color->value)));
  int32_t index = 0;
  for (const KSFixed component : Components(*color)) MoxArrayPut(array, index++, MoxNewFixed(doc, false, component));
  return array;
}

void KFPDColorValueSet(PDColorValueRec* color, PDColorSpace space, KSFixed c1, KSFixed c2, KSFixed c3, KSFixed c4) {
  *color = {space, {c1, c2, c3, c4}};
}

bool KFPDColorValueIs(const PDColorValueRec* color, PDColorSpace space) { return color->space == space; }

bool KFPDColorValueEqual(const PDColorValueRec* a, const PDColorValueRec* b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr || a->space != b->space) return false;
  const std::span used = Components(*a);
  return used.empty() ? a->space == kNone : std::equal(used.begin(), used.end(), b->value);
}

bool KFPDColorValueConvert(PDColorValueRec* color, PDColorSpace space) {
  if (space == color->space) return true;
  switch (space) {
    case kGray:
      *color = ToGray(*color);
      return true;
    case kRGB:
      *color = ToRGB(*color);
      return true;
    case kCMYK:
      *color = ToCMYK(*color);
      return true;
    case kNone:
      *color = {kNone};
      return true;
  }
  return false;
}

void KFPDColorValueGetRGB(const PDColorValueRec* color, uint8_t* red, uint8_t* green, uint8_t* blue) {
  const PDColorValueRec rgb = color->space == kRGB ? *color : ToRGB(*color);
  *red = ToByte(rgb.value[0]);
  *green = ToByte(rgb.value[1]);
  *blue = ToByte(rgb.value[2]);
}

void KFPDColorValueFromRGB(PDColorValueRec* color, uint8_t red, uint8_t green, uint8_t blue) {
  *color = {kRGB, {FromByte(red), FromByte(green), FromByte(blue)}};
}

void KSInt32ToPDColorValue(int32_t packed, PDColorValueRec* color, PDColorSpace space) {
  const auto byte = [packed](int number) { return FromByte(static_cast<uint8_t>(packed >> (8 * number))); };
  if (space == kGray) *color = {kGray, {SaturateToInt32(int64_t{packed} * kFixedOne)}};
  if (space == kRGB) *color = {kRGB, {byte(2), byte(1), byte(0)}};
  if (space == kCMYK) *color = {kCMYK, {byte(3), byte(2), byte(1), byte(0)}};
}

char* KFPDColorValueGetScript(const PDColorValueRec* color, char* buffer, bool stroke) {
  constexpr int32_t kDecimals = 6;
  PDColorValueRec written = *color;
  if (written.space == kRGB && written.value[0] == written.value[1] && written.value[1] == written.value[2]) {
    written.space = kGray;
  }
  *buffer = '\0';
  for (const KSFixed component : Components(written)) {
    char number[34];
    KSFixedToCString(component, number, sizeof number, kDecimals);
    miStrcat(miStrcat(buffer, number), " ");
  }
  return miStrcat(buffer, OperatorOf(written.space, stroke));
}
