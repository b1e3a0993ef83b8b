#include "export/core/properties/units.h"

#include <algorithm>

#include "foundation/util/rounding.h"
#include "sdk/kest_support.h"
#include "sdk/mox.h"

namespace {

constexpr int kFractionBits = 16;

/// The low 32 bits of the product.
int32_t WrappingProduct(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t Magnitude(int32_t value) { return value < 0 ? SaturateToInt32(-int64_t{value}) : value; }

}  // namespace

KSFixed CKSFixedAdd(KSFixed a, KSFixed b) {
  if (a == kFixedMax || b == kFixedMax) return kFixedMax;
  if (a == kFixedMin || b == kFixedMin) return kFixedMin;
  return SaturateToInt32(int64_t{a} + b);
}

KSFixed CKSFixedSub(KSFixed a, KSFixed b) {
  return CKSFixedAdd(a, b == kFixedMax ? kFixedMin : SaturateToInt32(-int64_t{b}));
}

int32_t KSFixedToTwips(KSFixed points) { return WrappingProduct(points, kTwipsPerPoint) >> kFractionBits; }

int32_t TwipsBetween(KSFixed from, KSFixed to) { return KSFixedToTwips(CKSFixedSub(to, from)); }

int32_t WidthInTwips(const KSFixedRect& box) { return TwipsBetween(box.left, box.right); }

int32_t HeightInTwips(const KSFixedRect& box) { return TwipsBetween(box.bottom, box.top); }

int32_t ClampPageLength(int64_t twips) {
  return static_cast<int32_t>(std::clamp<int64_t>(twips, -INT16_MAX, INT16_MAX));
}

int32_t PageLengthBetween(KSFixed from, KSFixed to) {
  return ClampPageLength((int64_t{to} - from) * kTwipsPerPoint >> kFractionBits);
}

int32_t KSFixedToHalfPoints(KSFixed points) {
  // The extra sixth of a half-point keeps a size that is a hair too small from losing a whole one.
  return KSFixedDiv(CKSFixedAdd(KSFixedMul(points, 12 * kFixedOne), kFixedOne), 6 * kFixedOne) >> kFractionBits;
}

int32_t KSInt32ToTwips(int32_t points) { return Magnitude(KSInt32ToTwipsEx(points)); }

int32_t KSInt32ToTwipsEx(int32_t points) { return WrappingProduct(points, kTwipsPerPoint); }

int32_t KSInt32ToHalfPoints(int32_t points) { return Magnitude(WrappingProduct(points, 2)); }

bool IsNumber(MoxObj object) {
  const MoxType type = MoxObjGetType(object);
  return type == MoxType::kInteger || type == MoxType::kReal;
}

int32_t ConvertNumber(MoxObj number, int32_t (*fromInteger)(int32_t), int32_t (*fromReal)(KSFixed)) {
  switch (MoxObjGetType(number)) {
    case MoxType::kInteger:
      return fromInteger(MoxIntegerValue(number));
    case MoxType::kReal:
      return fromReal(MoxFixedValue(number));
    default:
      return 0;
  }
}

int32_t MoxObjToTwips(MoxObj number) { return ConvertNumber(number, KSInt32ToTwips, KSFixedToTwips); }

int32_t MoxObjToTwipsEx(MoxObj number) { return ConvertNumber(number, KSInt32ToTwipsEx, KSFixedToTwips); }

int32_t MoxObjToHalfPoints(MoxObj number) { return ConvertNumber(number, KSInt32ToHalfPoints, KSFixedToHalfPoints); }

KSFixed GetMoxFixedValue(MoxObj number) {
  return ConvertNumber(
      number, [](int32_t integer) { return SaturateToInt32(int64_t{integer} * kFixedOne); },
      [](KSFixed real) { return real; });
}

miVector<KSFixed> MoxObjToFixedVector(MoxObj value, int32_t count) {
  miVector<KSFixed> numbers;
  if (IsNumber(value)) numbers.push_back(GetMoxFixedValue(value));
  if (MoxObjGetType(value) == MoxType::kArray) {
    for (int32_t i = 0, length = MoxArrayLength(value); i < length; ++i) {
      if (const MoxObj item = MoxArrayGet(value, i); IsNumber(item)) numbers.push_back(GetMoxFixedValue(item));
    }
  }
  if (!numbers.empty() && std::ssize(numbers) < count) numbers.resize(count, KSFixed{numbers.back()});
  return numbers;
}
