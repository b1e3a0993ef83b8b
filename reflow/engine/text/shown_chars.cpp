#include "reflow/engine/text/shown_chars.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/util/rounding.h"
#include "reflow/content/errors/debug_note.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/fonts/char_codes.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/geometry/fixed_matrix.h"
#include "reflow/engine/context/context_rec.h"

namespace {

constexpr uint8_t kSpaceByte = 0x20;
constexpr char16_t kReplacementChar = u'\uFFFD';

// In thousandths of the em. The box of a font holds its largest glyph, which in a font for mathematics or for East
// Asian scripts is several lines high, and some fonts give no box. Such a one would set its text on the lines around
// it.
constexpr int32_t kLeastAscent = 100;
constexpr int32_t kMostAscent = 1250;
constexpr int32_t kUsualAscent = 950;
constexpr int32_t kMostDescent = 500;
constexpr int32_t kUsualDescent = 250;
constexpr int32_t kUsualSpaceWidth = 270;

void Require(bool known) {
  if (!known) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNoUnicode);
}

bool Mirrors(const KSFixedMatrix& matrix) { return int64_t{matrix.a} * matrix.d < int64_t{matrix.b} * matrix.c; }

/// False when the next token is no byte.
bool ReadByte(TokenStuffRec& tokens, ShownChar& shown) {
  if (const std::optional<StringByte> byte = tokens.NextStringByte()) {
    shown.bytes.at(shown.byteCount++) = *byte;
    return true;
  }
  if (shown.byteCount > 0 || tokens.CurrentTokenType() != TokenKind::kStringEnd) {
    DebugKVAlertNote("Bad in-string non-char");
  }
  return false;
}

/// Nothing when the bytes only begin a code.
std::optional<uint16_t> CodeOf(const _t_FTData* fonts, const ShownChar& shown) {
  const std::array<uint8_t, 2> bytes{shown.bytes[0].value, shown.bytes[1].value};
  uint16_t code = 0;
  int32_t count = 0;
  if (StringToCharCode(nullptr, fonts, bytes.data(), static_cast<int32_t>(shown.byteCount), &code, 1, &count) == 0) {
    return std::nullopt;
  }
  Require(count == 1);
  return code;
}

/// The last unit of the code's text.
char16_t UnitOf(const _t_FTData* fonts, uint16_t code) {
  std::array<char16_t, 10> units{};
  int32_t count = 0;
  Require(CharCodeToUnicode(nullptr, fonts, &code, 1, units.data(), units.size(), &count) == 1);
  return count > 0 ? units.at(static_cast<size_t>(count) - 1) : kReplacementChar;
}

void Measure(ContextRec& ctx, const TextScale& scale, uint16_t code, ShownChar& shown) {
  FTDisplacement advance;
  Require(CharCodeToDisplacement(nullptr, ctx.fonts.GetFonts(), &code, 1, &advance) == 1);
  const std::optional<std::array<KSFixed, 2>> heights = scale.AscentAndDescent();
  Require(heights.has_value());
  const bool isSpaceByte = shown.byteCount == 1 && code == kSpaceByte;
  ctx.reloc.afterSpaceByte = isSpaceByte;

  const gs_s& state = ctx.tokens.GraphicsState();
  const double spaced = advance.dx + scale.Thousandths(state.charSpacing);
  shown.width = std::max(scale.Width(ctx.IntercharFlags(kKeepCharSpacing) ? spaced : advance.dx), 1);
  shown.ascent = (*heights)[0];
  shown.descent = (*heights)[1];
  shown.sourceAdvance =
      static_cast<float>(scale.TextWidth(spaced + (isSpaceByte ? scale.Thousandths(state.wordSpacing) : 0)));
  shown.vertical = advance.dy != 0;
}

}  // namespace

TextScale::TextScale(const ContextRec& ctx) : em_(ctx.fonts.Em()) {
  const gs_s& state = ctx.tokens.GraphicsState();
  const KSFixed scale = ScaleFactorFromMatrices(kFixedOne, state.ctm, ctx.tokens.TextParams().textMatrix);
  matrixScale_ = state.fontSize < 0 ? FixedNegate(scale) : scale;
  mirrored_ = ctx.fonts.IsType3() && Mirrors(state.ctm) != Mirrors(ctx.tokens.TextParams().textMatrix);
  textSize_ = FixedToFloat(state.fontSize);
  fontSize_ = textSize_ * FixedToFloat(matrixScale_);
  stretch_ = FixedToFloat(state.horizontalScale) / 100;

  // The box of one code is the box of any, and measuring it for each glyph would be the same work again and again.
  const uint16_t code = kSpaceByte;
  if (FTBox box; CharCodeToBBox(nullptr, ctx.fonts.GetFonts(), &code, 1, &box) == 1) {
    double ascent = box.top / em_;
    double descent = -(box.bottom / em_);
    if (mirrored_) std::swap(ascent, descent);
    ascentAndDescent_ = {Height(ascent >= kLeastAscent && ascent <= kMostAscent ? ascent : kUsualAscent),
                         Height(descent <= kMostDescent ? descent : kUsualDescent)};
  }
}

KSFixed TextScale::Width(double thousandths) const { return FloatToFixed(thousandths * stretch_ * fontSize_ / 1000); }

KSFixed TextScale::Height(double thousandths) const { return FloatToFixed(thousandths * FontSize() / 1000); }

double TextScale::Thousandths(KSFixed spacing) const {
  return textSize_ == 0 ? 0 : FixedToFloat(spacing) * 1000 / textSize_;
}

std::optional<ShownChar> ShowString_NextChar(ContextRec& ctx, const TextScale& scale) {
  ShownChar shown;
  std::optional<uint16_t> code;
  while (!code) {
    Require(shown.byteCount < shown.bytes.size());
    if (!ReadByte(ctx.tokens, shown)) return std::nullopt;
    code = CodeOf(ctx.fonts.GetFonts(), shown);
  }
  shown.unit = UnitOf(ctx.fonts.GetFonts(), *code);
  Measure(ctx, scale, *code, shown);
  return shown;
}

KSFixed SpaceWidth(const ContextRec& ctx, const TextScale& scale) {
  // In a subset or composite font that code may well be another character's.
  const uint16_t code = kSpaceByte;
  const _t_FTData* fonts = ctx.fonts.GetFonts();
  char16_t unit = 0;
  int32_t count = 0;
  FTDisplacement advance;
  if (CharCodeSize(nullptr, fonts, code) == 1) CharCodeToUnicode(nullptr, fonts, &code, 1, &unit, 1, &count);
  if (unit == u' ') CharCodeToDisplacement(nullptr, fonts, &code, 1, &advance);
  return scale.Width(advance.dx > 0 ? advance.dx : kUsualSpaceWidth * ctx.fonts.Em());
}
