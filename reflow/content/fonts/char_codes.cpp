/*
 * A shown string is first cut into 16-bit codes, with the font's table of code sizes telling how
 * many bytes each takes. The other queries then look those codes up in the font's Unicode values
 * or metrics. Lengths pass through `GlyphScale`, which applies the font matrix. The entries for
 * reading change nothing in the font, and `DefineCharCode` is the one that writes to it.
 */
#include "reflow/content/fonts/char_codes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "foundation/util/rounding.h"
#include "reflow/content/fonts/font_data.h"
#include "sdk/kest_support.h"

namespace {

constexpr double kUnitsPerEm = 1000;

// A font that is given wins, and the context is read only when there is none. The result is null
// when neither supplies a font, which callers must check.
const _t_FTFontData* FontOrCurrent(const _t_FTFontData* font, const _t_FTData* context) {
  return font == nullptr && context != nullptr ? context->currentFont : font;
}

/// For the entries that need a context even when they are given a font.
const _t_FTFontData* FontInContext(const _t_FTFontData* font, const _t_FTData* context) {
  return context == nullptr ? nullptr : FontOrCurrent(font, context);
}

// A negative count gives an empty span. Converted directly to `size_t`, -1 would become the
// largest possible length.
template <typename Item>
std::span<Item> Items(Item* first, int32_t count) {
  return {first, static_cast<size_t>(std::max(count, 0))};
}

/// A malformed CMap can give a size of 0, which counts as 1.
size_t CodeSize(const _t_FTFontData& font, uint8_t firstByte) {
  // The floor of 1 keeps `StringToCharCode` moving: with a size of 0 it would read the same byte
  // again until `codes` was full.
  return font.IsSingleByte() ? 1 : std::max<size_t>(font.codeSizes[firstByte], 1);
}

// The composite metrics come first, and `widths` serves the codes that they do not reach. A code
// in neither has width 0.
double GlyphWidthOf(const _t_FTFontData& font, uint16_t code) {
  if (code < font.cidMetrics.size()) return font.cidMetrics[code].width;
  return code < font.widths.size() ? font.widths[code] : 0;
}

double VerticalAdvanceOf(const _t_FTFontData& font, uint16_t code) {
  return font.vertical && code < font.cidMetrics.size() ? font.cidMetrics[code].verticalAdvance : 0;
}

/// Turns lengths in glyph space into thousandths of text space.
class GlyphScale {
 public:
  // The 16.16 values next to 0.001 are 65/65536 and 66/65536. Applying one of them would turn a
  // width of 1000 into about 992 or 1007 instead of leaving it alone.
  explicit GlyphScale(const KSFixedMatrix& matrix) {
    // 16.16 cannot hold 0.001, so the usual matrix is recognised and not applied. Every glyph that is measured asks.
    static const KSFixed thousandth = KSDoubleToFixed(1 / kUnitsPerEm);
    isUsual_ = matrix.a == thousandth && matrix.d == thousandth && matrix.b == 0 && matrix.c == 0;
    if (isUsual_) return;
    // Each factor is the length of a transformed unit vector, so a rotated matrix still gives a
    // positive scale: with a = 0 and b = 0.5 the horizontal factor is 500.
    horizontal_ = kUnitsPerEm * std::hypot(KSFixedToDouble(matrix.a), KSFixedToDouble(matrix.b));
    vertical_ = kUnitsPerEm * std::hypot(KSFixedToDouble(matrix.c), KSFixedToDouble(matrix.d));
  }

  int32_t X(double length) const { return Scaled(length, horizontal_); }
  int32_t Y(double length) const { return Scaled(length, vertical_); }
  /// The height of an edge of the font's box, from a raw 16.16 value.
  int32_t Edge(int64_t raw) const {
    const double height = static_cast<double>(raw) / kFixedOne;
    // With the usual matrix an edge is rounded down, not to the nearest: -212.5 becomes -213, and
    // the rounding in `Scaled` then leaves it as it is.
    return Y(isUsual_ ? std::floor(height) : height);
  }

 private:
  int32_t Scaled(double length, double factor) const {
    return TruncateToInt32(isUsual_ ? std::round(length) : length * factor + 0.5);
  }

  bool isUsual_ = false;
  double horizontal_ = 1;
  double vertical_ = 1;
};

FontError Define(_t_FTFontData* font, uint16_t code, const char16_t* units, int32_t unitCount) {
  constexpr int32_t kMaxDefinedUnits = 8;
  if (font == nullptr || units == nullptr) return FontError::kBadArgument;
  if (!font->Defines(code)) return FontError::kCodeOutOfRange;
  if (unitCount < 1) return FontError::kInvalid;
  if (unitCount > kMaxDefinedUnits) return FontError::kNoRoom;
  bool stored = false;
  // `stored` stays false when `Set` raises, so a raise and a refusal both come out as `kNoRoom`.
  miTry([&] { stored = font->unicode.Set(code, {units, static_cast<size_t>(unitCount)}); });
  return stored ? FontError::kNone : FontError::kNoRoom;
}

}  // namespace

int32_t CharCodeSize(const _t_FTFontData* font, const _t_FTData* context, uint16_t code) {
  font = FontInContext(font, context);
  if (font == nullptr) return kCharCodeBadArgument;
  // Only the high byte matters: 0x8140 asks for the size of codes that begin with 0x81.
  return static_cast<int32_t>(CodeSize(*font, code >> 8));
}

int32_t StringToCharCode(const _t_FTFontData* font, const _t_FTData* context, const uint8_t* bytes, int32_t byteCount,
                         uint16_t* codes, int32_t capacity, int32_t* codeCount) {
  // Cleared before the arguments are checked, so a failed call still leaves a count of 0.
  if (codeCount != nullptr) *codeCount = 0;
  font = FontInContext(font, context);
  if (font == nullptr || bytes == nullptr || codes == nullptr || codeCount == nullptr) return kCharCodeBadArgument;

  const std::span<const uint8_t> string = Items(bytes, byteCount);
  size_t used = 0;
  // If 0x81 begins two-byte codes and 0x41 stands alone, the bytes 81 40 41 give the codes 0x8140
  // and 0x0041 and the result 3.
  while (used < string.size() && *codeCount < capacity) {
    const size_t size = CodeSize(*font, string[used]);
    // A last code that is cut short is left unused, which also keeps the read of `used + 1` inside
    // the string.
    if (size > string.size() - used) break;
    // Codes have 16 bits, so a longer one is known by its first byte.
    codes[(*codeCount)++] = size == 2 ? string[used] << 8 | string[used + 1] : string[used];
    used += size;
  }
  return static_cast<int32_t>(used);
}

int32_t CharCodeToUnicode(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes, int32_t codeCount,
                          char16_t* units, int32_t capacity, int32_t* unitCount) {
  if (unitCount != nullptr) *unitCount = 0;
  // With a font given, no context is needed here, unlike in the queries for sizes and metrics.
  font = FontOrCurrent(font, context);
  if (font == nullptr || codes == nullptr || units == nullptr || unitCount == nullptr) return kCharCodeBadArgument;

  int32_t converted = 0;
  for (const uint16_t code : Items(codes, codeCount)) {
    const std::u16string_view value = font->unicode.Get(code);
    // A value is copied whole or not at all. With a capacity of 3 and two codes of two units each,
    // only the first is converted: the result is 1 and `unitCount` is 2.
    if (std::ssize(value) > int64_t{capacity} - *unitCount) break;
    *unitCount += static_cast<int32_t>(value.copy(units + *unitCount, value.size()));
    ++converted;
  }
  return converted;
}

int32_t CharCodeToUniDefined(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes,
                             int32_t codeCount, bool* defined) {
  constexpr std::u16string_view kNonCharacter = u"\xFFFF";
  font = FontOrCurrent(font, context);
  if (font == nullptr || codes == nullptr || defined == nullptr) return kCharCodeBadArgument;

  std::ranges::transform(Items(codes, codeCount), defined, [&](uint16_t code) {
    const std::u16string_view value = font->unicode.Get(code);
    return value != kUnknownCharacter && value != kNonCharacter;
  });
  return codeCount;
}

int32_t CharCodeToDisplacement(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes,
                               int32_t codeCount, FTDisplacement* displacements) {
  // The first element is cleared even if the call then fails. A count of 0 leaves it alone, since
  // the buffer may have no elements.
  if (displacements != nullptr && codeCount > 0) *displacements = {};
  font = FontInContext(font, context);
  if (font == nullptr || codes == nullptr || displacements == nullptr) return kCharCodeBadArgument;

  const GlyphScale scale(font->fontMatrix);
  std::ranges::transform(Items(codes, codeCount), displacements, [&](uint16_t code) {
    return FTDisplacement{scale.X(GlyphWidthOf(*font, code)), scale.Y(VerticalAdvanceOf(*font, code))};
  });
  return codeCount;
}

int32_t CharCodeToBBox(const _t_FTFontData* font, const _t_FTData* context, const uint16_t* codes, int32_t codeCount,
                       FTBox* box) {
  constexpr int64_t kSteps = 16;
  if (box != nullptr) *box = {};
  font = FontInContext(font, context);
  if (font == nullptr || codes == nullptr || box == nullptr) return kCharCodeBadArgument;

  double width = 0;
  // Widths are added up before scaling, so rounding happens once. At a factor of 0.5, three widths
  // of 333 give 500, while three separate displacements of 167 add up to 501.
  for (const uint16_t code : Items(codes, codeCount)) width += GlyphWidthOf(*font, code);

  // The edges lie on sixteenths of the font's height. An empty run has its top below its bottom.
  const int64_t base = font->fontBox.bottom;
  // For a box from -200 to 800 and the usual matrix, a step is 62.5. A run with codes gets the
  // edges 800 and -200; an empty one gets top -138 and bottom 737, from -137.5 and 737.5 rounded
  // down.
  const int64_t step = (font->fontBox.top - base) / kSteps;
  const bool empty = codeCount <= 0;
  const GlyphScale scale(font->fontMatrix);
  box->right = scale.X(width);
  box->top = scale.Edge(base + (empty ? 1 : kSteps) * step);
  box->bottom = scale.Edge(base + (empty ? kSteps - 1 : 0) * step);
  return codeCount;
}

bool DefineCharCode(_t_FTFontData* font, const _t_FTData* /*context*/, uint16_t code, const char16_t* units,
                    int32_t unitCount, FontError* error) {
  const FontError result = Define(font, code, units, unitCount);
  if (error != nullptr) *error = result;
  return result == FontError::kNone;
}
