// From the host's numbers, which are in points, to RTF's twips and half-points.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

inline constexpr int32_t kTwipsPerPoint = 20;

/// A sum that saturates. An operand that is saturated already decides the result, `kFixedMax` first.
KSFixed CKSFixedAdd(KSFixed a, KSFixed b);
/// `a - b`, by the rules of `CKSFixedAdd`.
KSFixed CKSFixedSub(KSFixed a, KSFixed b);

/// Rounds down. It wraps around from 1638.4 points on.
int32_t KSFixedToTwips(KSFixed points);
/// `to - from` in twips.
int32_t TwipsBetween(KSFixed from, KSFixed to);
int32_t WidthInTwips(const KSFixedRect& box);
int32_t HeightInTwips(const KSFixedRect& box);

/// A page's size or margin in twips, limited to what a control word's parameter holds.
int32_t ClampPageLength(int64_t twips);
/// `to - from` as such a length. It does not wrap around.
int32_t PageLengthBetween(KSFixed from, KSFixed to);
/// A page whose `WidthInTwips` has wrapped around to below this is written as a spread of two pages.
inline constexpr int32_t kSpreadWidthLimit = -15840;

int32_t KSFixedToHalfPoints(KSFixed points);
/// Without the sign.
int32_t KSInt32ToTwips(int32_t points);
/// With the sign.
int32_t KSInt32ToTwipsEx(int32_t points);
/// Without the sign.
int32_t KSInt32ToHalfPoints(int32_t points);

bool IsNumber(MoxObj object);

// An object that is no number gives 0.

int32_t ConvertNumber(MoxObj number, int32_t (*fromInteger)(int32_t), int32_t (*fromReal)(KSFixed));
/// An integer loses its sign; a real keeps it.
int32_t MoxObjToTwips(MoxObj number);
int32_t MoxObjToTwipsEx(MoxObj number);
int32_t MoxObjToHalfPoints(MoxObj number);
/// An integer out of range saturates.
KSFixed GetMoxFixedValue(MoxObj number);

/// The numbers of an array, or a single number, with the last repeated until there are `count`. Empty without numbers.
miVector<KSFixed> MoxObjToFixedVector(MoxObj value, int32_t count);
