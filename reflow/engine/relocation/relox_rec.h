// Relocation records: a piece of the page's own content, and how it is to be moved.
#pragma once

#include <cstdint>
#include <optional>

#include "reflow/content/geometry/float_matrix.h"
#include "sdk/types.h"

/// A 16.16 length in 64 bits, in which no sum of a page's lengths overflows.
using WideFixed = int64_t;

inline constexpr int32_t kNoMCID = -1;

enum class ReloX_How : int32_t {
  kTypeset = 1,  ///< Text, which gets a new text matrix.
  kSaveRestore,  ///< A graphic, moved between q and Q.
  kInverse,      ///< A clip or a text object, whose effects must last: moved by a matrix and then by its inverse.
  kAnnot,        ///< An annotation, which gets a new /Rect.
};

/// The sides of the page that an artifact is attached to.
struct ArtifactSides {
  bool top = false;
  bool right = false;
  bool bottom = false;
  bool left = false;
};

/// The kind of string that a text record begins in the middle of.
enum class OpenString : uint8_t { kNone, kLiteral, kHex };

/// An underline, an overline or a line through.
struct TextDecoration {
  KSFixed thickness = 0;  ///< 0 for none.
  KSFixed offset = 0;     ///< From the baseline.
};

struct TypesetText {
  OpenString openString = OpenString::kNone;
  bool inArray = false;    ///< The string is an element of a TJ array.
  bool rubyAnnot = false;  ///< The record's x counts from the start of its line.
  bool mirrored = false;   ///< Its text space is to be set upside down.
  KSFixed scale = 0;       ///< Of the text matrix and the CTM together.
  KSFixed rise = 0;
  TextDecoration decoration;
};

/// Where the text stood in a text object that had to be ended and begun again.
struct TextResumption {
  KSFixedMatrix lineMatrix = kFixedIdentity;
  KSFixed adjustment = 0;  ///< The TJ number that leads from the start of the line to that place.
};

/// The ends of a graphic piece.
struct GraphicEnds {
  KSFixedMatrix endMatrix = kFixedIdentity;  ///< The CTM behind the piece.
  std::optional<TextResumption> beginsText;  ///< The piece is text that lacks its BT.
  bool endsText = false;                     ///< The piece is text that lacks its ET.
};

/// How a figure is carried to its place: turned and scaled about `reference`, which then lands on a target.
struct FigurePlacement {
  KSFixedPoint reference;
  KSFixed scale = kFixedOne;
  int32_t rotation = 0;  ///< The page's quarter turns, which are applied to the figure.
  KSFixedPoint offset;   ///< From a line's baseline up, or from a block's corner down, to the target.

  /// The move in page space.
  floatmatrix_s To(KSFixedPoint target) const;
  KSFixedRect Move(const KSFixedRect& rect, KSFixedPoint target) const;
};

/// An artifact that is stretched over the finished page.
struct ArtifactPlacement {
  KSFixedRect box;
  ArtifactSides sides;
  int32_t rotation = 0;

  /// The move in page space.
  floatmatrix_s Into(KSFixedRect area) const;
};

struct ReloX_Rec {
  ReloX_How how = ReloX_How::kTypeset;
  int32_t start = 0;                      ///< The offset in the page's own content at which the piece begins.
  int32_t end = 0;                        ///< Just behind a graphic piece.
  KSFixedMatrix matrix = kFixedIdentity;  ///< The CTM at `start`.
  WideFixed x = 0;                        ///< The running x, for a piece of a line.
  std::optional<MoxObj> link;             ///< The link or markup annotation that the piece belongs to.
  int32_t tableMCID = kNoMCID;

  TypesetText text;
  GraphicEnds graphic;
  FigurePlacement figure;
  ArtifactPlacement artifact;
  MoxObj annot;
};
