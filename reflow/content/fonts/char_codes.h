// From the bytes of a shown string to character codes, and from those to text, advances and boxes.
//
// A null `font` means the current font of `context`. A missing font, context or buffer gives `kCharCodeBadArgument`.
// Advances and boxes are in thousandths of text space.
#pragma once

#include <cstdint>

#include "reflow/content/fonts/font_error.h"
#include "sdk/entry.h"

struct _t_FTData;
struct _t_FTFontData;

inline constexpr int32_t kCharCodeBadArgument = static_cast<int32_t>(FontError::kBadArgument);

struct FTDisplacement {
  int32_t dx = 0;
  int32_t dy = 0;  ///< 0 unless the font is vertical.
};

struct FTBox {
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;
  int32_t bottom = 0;
};

extern "C" {

/// The number of bytes of the codes that begin with the high byte of `code`.
KX_EXPORT int32_t CharCodeSize(const _t_FTFontData* font, const _t_FTData* context, uint16_t code);

/// Returns the number of bytes used. It stops before a code that is incomplete or exceeds `capacity`.
KX_EXPORT int32_t StringToCharCode(const _t_FTFontData* font, const _t_FTData* context, const uint8_t* bytes,
                                   int32_t byteCount, uint16_t* codes, int32_t capacity, int32_t* codeCount);

/// Returns the number of codes converted. It stops before a code whose units exceed `capacity`.
KX_EXPORT int32_t CharCodeToUnicode(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes,
                                    int32_t codeCount, char16_t* units, int32_t capacity, int32_t* unitCount);

/// Tells of each code whether its character is known. Returns `codeCount`.
KX_EXPORT int32_t CharCodeToUniDefined(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes,
                                       int32_t codeCount, bool* defined);

/// Gives one displacement for each code. Returns `codeCount`.
KX_EXPORT int32_t CharCodeToDisplacement(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes,
                                         int32_t codeCount, FTDisplacement* displacements);

/// Gives the box of the whole run, as high as the font's. Returns `codeCount`.
KX_EXPORT int32_t CharCodeToBBox(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes,
                                 int32_t codeCount, FTBox* box);

/// Gives `code` a Unicode value of one to eight units. `context` is not used, and `error` may be null.
KX_EXPORT bool DefineCharCode(_t_FTFontData* font, const _t_FTData* context, uint16_t code, const char16_t* units,
                              int32_t unitCount, FontError* error);
}
