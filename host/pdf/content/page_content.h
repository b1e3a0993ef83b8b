// What a page draws: glyphs with their characters and styles, paths and images, each with its marked content.
//
// Everything is in user space, and in the order of drawing.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/pdf/content/font_face.h"
#include "host/pdf/drawing.h"
#include "host/pdf/geometry.h"
#include "host/pdf/page.h"

namespace host {

/// Names a marked-content sequence that belongs to a structure element.
struct SequenceId {
  uint64_t stream = 0;  ///< The `Object::Id` of a form with sequences of its own; 0 for the page.
  int32_t mcid = -1;

  auto operator<=>(const SequenceId&) const = default;
};

/// What the marked content around a glyph or a drawing says about it.
struct Marking {
  SequenceId sequence;
  bool artifact = false;

  bool IsTagged() const { return sequence.mcid >= 0; }
  bool operator==(const Marking&) const = default;
};

struct TextStyle {
  const FontFace* face = nullptr;  ///< Lives as long as the document.
  double size = 0;                 ///< As drawn, in points.
  uint32_t color = 0;              ///< 0xRRGGBB.
  bool bold = false;
  bool italic = false;
  int32_t baselineShift = 0;  ///< In whole points, upward.

  auto operator<=>(const TextStyle&) const = default;
};

/// Whether text of this colour, 0xRRGGBB, cannot be read on white paper.
inline bool IsPale(uint32_t color) {
  constexpr double kLightestLegible = 0.88 * 255;
  // ISO 32000-1, 10.3.2.
  return 0.3 * (color >> 16 & 0xFF) + 0.59 * (color >> 8 & 0xFF) + 0.11 * (color & 0xFF) > kLightestLegible;
}

/// What neighbouring glyphs on one baseline have in common.
struct TextRun {
  TextStyle style;
  Marking marking;
  Point direction;  ///< The unit vector along which the text advances.
  double em = 1;    ///< The height of the type at a font size of 1.
  double ascent = 0;
  double descent = 0;            ///< Positive below the baseline.
  bool amidRightToLeft = false;  ///< It is only punctuation, within right-to-left text.
  uint32_t firstGlyph = 0;
  uint32_t endGlyph = 0;
};

/// Where a glyph stands, measured along its direction of writing and across it.
struct GlyphPlace {
  Point direction;
  double start = 0;
  double end = 0;
  double baseline = 0;
  double size = 0;
};

struct Glyph {
  double start = 0;  ///< As in `GlyphPlace`.
  double end = 0;
  double baseline = 0;
  uint32_t run = 0;
  uint32_t textStart = 0;  ///< Its characters, in `PageContent::text`.
  uint32_t textLength = 0;
  bool absorbed = false;      ///< An earlier glyph's characters stand for this one too.
  bool opensShowing = false;  ///< It is the first glyph of its text-showing operation.
  uint32_t operation = 0;     ///< In the `ContentProgram` that was interpreted, if any.
  uint32_t codeEnd = 0;       ///< How many string bytes that operation has shown with this glyph.
};

struct PlacedImage {
  Image image;
  Matrix matrix;  ///< From the unit square, with the image's first row at y = 0, to user space.
};

struct Drawing {
  enum class Kind { kPath, kImage, kShading };

  Kind kind = Kind::kPath;
  Rect box;                  ///< Cut to the clipping path's bounds.
  bool rectilinear = false;  ///< A path of nothing but level and upright lines.
  bool rounded = false;      ///< A box whose level and upright lines turn at its corners through short curves.
  bool closed = false;       ///< A path that encloses an area, as a frame does.
  bool filled = false;       ///< A path that is filled.
  bool white = false;        ///< A path in the colour of the paper.
  Marking marking;
  uint32_t operation = 0;
  std::shared_ptr<const PlacedImage> image;
};

/// From a box in the space in which text of `direction` runs to the right, back to user space.
Rect ToUserSpace(const Rect& upright, Point direction);

struct PageContent {
  std::vector<TextRun> runs;
  std::vector<Glyph> glyphs;
  std::u16string text;
  std::vector<Drawing> drawings;

  std::u16string_view TextOf(const Glyph& glyph) const {
    return std::u16string_view(text).substr(glyph.textStart, glyph.textLength);
  }
  /// Gives a glyph other characters.
  void SetText(Glyph& glyph, std::u16string_view characters);
  bool IsBlank(const Glyph& glyph) const { return glyph.textLength == 1 && text[glyph.textStart] == u' '; }
  const TextRun& RunOf(const Glyph& glyph) const { return runs[glyph.run]; }
  GlyphPlace PlaceOf(const Glyph& glyph) const {
    const TextRun& run = RunOf(glyph);
    return {run.direction, glyph.start, glyph.end, glyph.baseline, run.style.size};
  }
  /// From the font's descent to its ascent, and over the glyph's advance. Asked of each glyph that a passage takes in,
  /// and so spelt out here.
  Rect BoxOf(const Glyph& glyph) const {
    const TextRun& run = RunOf(glyph);
    const Rect upright = {glyph.start, glyph.baseline - run.descent, glyph.end, glyph.baseline + run.ascent};
    return run.direction.x == 1 && run.direction.y == 0 ? upright : ToUserSpace(upright, run.direction);
  }
  /// Of all that is drawn.
  std::optional<Rect> Bounds() const;
};

/// From user space to the space in which text of this direction runs to the right.
inline Matrix ToTextSpace(Point direction) { return {direction.x, -direction.y, direction.y, direction.x, 0, 0}; }

/// Lets `bounds` take in `rect`.
inline void Extend(std::optional<Rect>& bounds, const Rect& rect) { bounds = bounds ? Union(*bounds, rect) : rect; }

inline bool ContainsCentre(const Rect& outer, const Rect& inner) {
  const Point centre{(inner.x0 + inner.x1) / 2, (inner.y0 + inner.y1) / 2};
  return centre.x >= outer.x0 && centre.x <= outer.x1 && centre.y >= outer.y0 && centre.y <= outer.y1;
}

}  // namespace host
