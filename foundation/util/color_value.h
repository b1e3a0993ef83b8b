// Colour values: from and to PDF arrays, packed numbers and operators, and from one colour space to another.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/pd_model.h"

/// Holds every operator that `KFPDColorValueGetScript` writes.
inline constexpr size_t kColorScriptSize = 64;

extern "C" {

/// Fills `color` by the length of `array` and returns it; null when the object is no array.
KX_EXPORT PDColorValueRec* KFPDColorValueFromMoxObj(MoxObj array, PDColorValueRec* color);
/// A new direct array of the components.
KX_EXPORT MoxObj KFPDColorValueGetMoxObj(MoxDoc doc, const PDColorValueRec* color);
KX_EXPORT void KFPDColorValueSet(PDColorValueRec* color, PDColorSpace space, KSFixed c1, KSFixed c2, KSFixed c3,
                                 KSFixed c4);
KX_EXPORT bool KFPDColorValueIs(const PDColorValueRec* color, PDColorSpace space);
/// Either may be null.
KX_EXPORT bool KFPDColorValueEqual(const PDColorValueRec* a, const PDColorValueRec* b);
/// False for an unknown `space`.
KX_EXPORT bool KFPDColorValueConvert(PDColorValueRec* color, PDColorSpace space);
KX_EXPORT void KFPDColorValueGetRGB(const PDColorValueRec* color, uint8_t* red, uint8_t* green, uint8_t* blue);
KX_EXPORT void KFPDColorValueFromRGB(PDColorValueRec* color, uint8_t red, uint8_t green, uint8_t blue);
/// A byte for each component, the last one lowest; gray takes the whole number.
KX_EXPORT void KSInt32ToPDColorValue(int32_t packed, PDColorValueRec* color, PDColorSpace space);
/// Writes the operator that sets the colour for stroking or for filling, and returns `buffer`.
KX_EXPORT char* KFPDColorValueGetScript(const PDColorValueRec* color, char* buffer, bool stroke);

}  // extern "C"
