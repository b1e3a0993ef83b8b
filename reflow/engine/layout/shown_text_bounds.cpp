/*
 * Turns the strings of one text operator into a box on the page. Their codes are measured with the
 * current font in text space, and the corners go through the text matrix and the CTM. The end of
 * the strings is kept from call to call, so that the next ones start there unless the text has
 * been moved.
 */
#include "reflow/engine/layout/shown_text_bounds.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "foundation/util/rounding.h"
#include "reflow/content/fonts/char_codes.h"
#include "reflow/content/geometry/float_matrix.h"
#include "reflow/engine/fonts/page_fonts.h"

std::optional<SourceBounds> ShownTextBounds::Of(const TokenStuffRec& tokens, PageFonts& pageFonts) {
  const s_textparams_cxdsew& params = tokens.TextParams();
  // A new change count means that the text was placed anew, and its strings start at zero. The
  // count is stored even when the font then fails.
  if (std::exchange(textRun_, params.changeCount) != params.changeCount) runAdvance_ = 0;
  const gs_s& state = tokens.GraphicsState();
  // A font that cannot be loaded cannot tell.
  if (!pageFonts.TryUpdateFontResource(state.fontName)) return std::nullopt;
  const _t_FTData* fonts = pageFonts.GetFonts();
  const std::string_view kept = tokens.OperandStrings();
  std::array<uint16_t, TokenStuffRec::kKeptStringBytes> codes{};
  int32_t count = 0;
  StringToCharCode(nullptr, fonts, reinterpret_cast<const uint8_t*>(kept.data()), std::ssize(kept), codes.data(),
                   std::ssize(codes), &count);
  std::array<FTDisplacement, TokenStuffRec::kKeptStringBytes> advances{};
  FTBox box;
  // Each call must cover all the codes, because a part of them would give too small a box.
  if (count <= 0 || CharCodeToBBox(nullptr, fonts, codes.data(), count, &box) != count ||
      CharCodeToDisplacement(nullptr, fonts, codes.data(), count, advances.data()) != count) {
    return std::nullopt;
  }
  // From thousandths to text space.
  const double size = FixedToFloat(state.fontSize) / 1000;
  const double stretch = FixedToFloat(state.horizontalScale) / 100;
  double advance = 0;
  for (const FTDisplacement& step : std::span(advances).first(static_cast<size_t>(count))) {
    // A width of 500 at size 12 with a spacing of 1 advances by 7, and by 3.5 when the horizontal
    // scale is 50.
    advance += (step.dx * size + FixedToFloat(state.charSpacing)) * stretch;
  }
  const double rise = FixedToFloat(state.rise);
  // The left edge is never right of the start, and the right edge never left of the advance, even
  // where the box of the glyphs is narrower.
  const double left = runAdvance_ + std::min(0.0, box.left * size * stretch);
  const double right = runAdvance_ + std::max(advance, box.right * size * stretch);
  runAdvance_ += advance;

  const floatmatrix_s toPage = FloatMatrixConcat(FloatThisMatrix(state.ctm), FloatThisMatrix(params.textMatrix));
  SourceBounds bounds;
  // All four corners are needed, since under a rotated or slanted matrix any of them can be the
  // outermost.
  for (const double x : {left, right}) {
    for (const double y : {box.bottom * size + rise, box.top * size + rise}) {
      const FloatPoint corner = FloatMatrixTransform(toPage, static_cast<float>(x), static_cast<float>(y));
      bounds.Add(corner.h, corner.v);
    }
  }
  return bounds.IsFinite() ? std::optional(bounds) : std::nullopt;
}
