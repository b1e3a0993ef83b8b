/*
 * Reads a font's matrix, box and widths, and turns to tables or estimates where the dictionary
 * gives too little. The matrix is stored before the box is read, because its sign decides whether
 * the box is flipped. The width readers also set the range of defined codes, on which the Type 3
 * estimate relies.
 */
#include "reflow/content/fonts/font_metrics.h"

#include <algorithm>
#include <cmath>

#include "foundation/atoms.h"
#include "reflow/content/fonts/font_error.h"
#include "reflow/content/fonts/standard_fonts.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/kest_support.h"

namespace {

constexpr KSFixed kEm = IntToFixed(1000);

/// What is no number counts as 0.
KSFixed NumberAt(MoxObj array, int32_t index) { return MoxArrayGetFixed(array, index).value_or(0); }

KSFixed WidestGlyph(MoxObj fontDict) {
  const MoxObj widths = MoxDictGet(fontDict, Widths_K);
  KSFixed widest = 0;
  for (int32_t i = 0, count = MoxArrayLength(widths); i < count; ++i) widest = std::max(widest, NumberAt(widths, i));
  // Never 0, so that a box estimated from it has a height.
  return widest > 0 ? widest : kFixedOne;
}

/// For a font whose own box has no height.
KSFixedRect EstimatedBox(KSFixed width) {
  // A width of 1000 gives a box from -250 to 1000 across and from -250 to 1500 upwards.
  return {.left = -(width / 4), .top = FixedAdd(width, width / 2), .right = width, .bottom = -(width / 4)};
}

KSFixedMatrix GetFontMatrix(MoxObj dict, FontKind kind) {
  if (kind != FontKind::kType3) {
    const KSFixed thousandth = KSFixedDiv(kFixedOne, kEm);
    return {.a = thousandth, .d = thousandth};
  }
  const MoxObj matrix = MoxDictGet(dict, FontMatrix_K);
  if (MoxArrayLength(matrix) != 6) throw FontFailure{FontError::kBadMatrix};
  return {NumberAt(matrix, 0), NumberAt(matrix, 1), NumberAt(matrix, 2),
          NumberAt(matrix, 3), NumberAt(matrix, 4), NumberAt(matrix, 5)};
}

KSFixedRect GetFontBBox(MoxObj dict, const _t_FTFontData& font) {
  if (font.standardFont != StandardFont::kNone) return StandardFontBox(font.standardFont);

  const MoxObj owner = font.fontKind == FontKind::kType3 ? dict : MoxDictGet(dict, FontDescriptor_K);
  const MoxObj array = MoxDictGet(owner, FontBBox_K);
  if (MoxArrayLength(array) != 4) throw FontFailure{FontError::kBadArgument};
  KSFixedRect box{
      .left = NumberAt(array, 0), .top = NumberAt(array, 3), .right = NumberAt(array, 2), .bottom = NumberAt(array, 1)};
  if (box.top == 0 && box.bottom == 0) return EstimatedBox(font.IsSingleByte() ? WidestGlyph(dict) : kEm);

  // The glyph space of a Type 3 font may be upside down, and the box is wanted as it stands on the baseline.
  if (font.fontMatrix.d < 0) {
    // A bottom of -700 and a top of 200 become 700 and -200; putting the edges in order is left to
    // `NormalizeFixedRect`.
    box.top = FixedNegate(box.top);
    box.bottom = FixedNegate(box.bottom);
  }
  return NormalizeFixedRect(box);
}

}  // namespace

void ReadFontGeometry(MoxObj dict, _t_FTFontData& font) {
  font.fontMatrix = GetFontMatrix(dict, font.fontKind);
  font.fontBox = GetFontBBox(dict, font);
}

void ReadSimpleFontWidths(_t_FTFontData& font) {
  const MoxObj missingWidth = MoxDictGet(MoxDictGet(font.fontDict, FontDescriptor_K), MissingWidth_K);
  // Codes outside /Widths keep the missing width, while an entry inside it that is no number
  // counts as 0.
  font.widths.assign(kSimpleCodeCount, MoxAsNumber(missingWidth).value_or(0));

  const std::optional<int64_t> firstChar = MoxDictGetInt(font.fontDict, FirstChar_K);
  const std::optional<MoxObj> widths = MoxDictGetArray(font.fontDict, Widths_K);
  if (!firstChar || !widths) return;
  const int64_t first = std::max<int64_t>(*firstChar, 0);
  // The length of /Widths sets the end, not /LastChar. With /FirstChar -2 and ten widths the codes
  // are 0 to 7, and code 0 reads item 2.
  const int64_t last = std::min<int64_t>(*firstChar + MoxArrayLength(*widths), kSimpleCodeCount) - 1;
  // Leaves the record's initial range of 1 to 0, so the font defines no code.
  if (first > last) return;

  font.firstCode = static_cast<uint16_t>(first);
  font.lastCode = static_cast<uint16_t>(last);
  for (int64_t code = first; code <= last; ++code) {
    font.widths[code] = MoxAsNumber(MoxArrayGet(*widths, static_cast<int32_t>(code - *firstChar))).value_or(0);
  }
}

void ReadStandardFontWidths(_t_FTFontData& font) {
  font.firstCode = 0;
  font.lastCode = kSimpleCodeCount - 1;
  font.widths.resize(kSimpleCodeCount);
  // Needs `glyphNames` filled, with no more names than the `kSimpleCodeCount` places just made.
  std::ranges::transform(font.glyphNames, font.widths.begin(),
                         [&](std::string_view name) { return StandardGlyphWidth(font.standardFont, name); });
}

double EstimateType3Em(const _t_FTFontData& font) {
  // The width of an average glyph, in ems.
  constexpr double kUsualWidth = 0.5;
  // Between these the estimate tells more of the font's choice of glyphs than of its scale.
  constexpr double kLeastUsualEm = 0.3;
  constexpr double kMostUsualEm = 3;

  double sum = 0;
  int count = 0;
  for (size_t code = font.firstCode; code <= font.lastCode; ++code) {
    if (font.widths[code] <= 0) continue;
    sum += font.widths[code];
    ++count;
  }
  // The length of the transformed horizontal unit, so a rotated matrix gives the same scale as an
  // upright one.
  const double scale = std::hypot(KSFixedToDouble(font.fontMatrix.a), KSFixedToDouble(font.fontMatrix.b));
  if (count == 0 || scale == 0) return 1;
  const double em = scale * sum / count / kUsualWidth;
  // A scale of 0.01 and an average width of 50 give 0.5 / 0.5 = 1. With a scale of 0.001 the
  // result is 0.1, which lies outside the usual span and is kept.
  return em > kLeastUsualEm && em < kMostUsualEm ? 1 : em;
}
