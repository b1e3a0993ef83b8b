// Reads the characters of a shown string, with the sizes that they will have on the reflowed page.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "reflow/content/tokens/token.h"
#include "sdk/types.h"

class ContextRec;

struct ShownChar {
  std::array<StringByte, 2> bytes;
  size_t byteCount = 0;
  char16_t unit = 0;  ///< U+FFFD when the font does not tell.
  KSFixed width = 0;  ///< Above 0.
  KSFixed ascent = 0;
  KSFixed descent = 0;
  float sourceAdvance = 0;  ///< In text space, with the spacings that the reflow drops.
  bool vertical = false;    ///< Its font writes downward.

  std::span<const StringByte> Bytes() const { return std::span(bytes).first(byteCount); }
  int32_t Start() const { return bytes.front().start; }
  int32_t End() const { return Bytes().back().end; }
};

/// The sizes of the text state at the cursor.
class TextScale {
 public:
  explicit TextScale(const ContextRec& ctx);

  /// Of the text matrix and the CTM together. Negative with the font size, so that the glyphs stand upright.
  KSFixed MatrixScale() const { return matrixScale_; }
  /// The glyphs of a Type 3 font may hang head down in text space, and rely on matrices that mirror them.
  bool IsMirrored() const { return mirrored_; }
  /// The height of the type on the page.
  double FontSize() const { return fontSize_ * em_; }
  /// From thousandths of text space to a length on the page.
  KSFixed Width(double thousandths) const;
  /// From thousandths of the type's height to a length on the page.
  KSFixed Height(double thousandths) const;
  /// From thousandths to units of text space.
  double TextWidth(double thousandths) const { return thousandths * textSize_ * stretch_ / 1000; }
  /// From a character or word spacing to thousandths.
  double Thousandths(KSFixed spacing) const;
  /// Every glyph of a font reaches as high and as low as the font's box, so a string's glyphs share these. Nothing
  /// without a current font.
  std::optional<std::array<KSFixed, 2>> AscentAndDescent() const { return ascentAndDescent_; }

 private:
  KSFixed matrixScale_ = 0;
  bool mirrored_ = false;
  std::optional<std::array<KSFixed, 2>> ascentAndDescent_;
  double textSize_ = 0;
  double fontSize_ = 0;
  double em_ = 1;
  double stretch_ = 1;
};

/// The next character of the string at the cursor, in the current font. Nothing at the string's end, and behind a
/// debug note when the string breaks off. Raises when the font cannot tell its characters.
std::optional<ShownChar> ShowString_NextChar(ContextRec& ctx, const TextScale& scale);

/// The advance of the current font's space.
KSFixed SpaceWidth(const ContextRec& ctx, const TextScale& scale);
