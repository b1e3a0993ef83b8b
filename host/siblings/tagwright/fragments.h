// The pieces that the layout of a page is worked out from.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

struct FoundTable;

/// A stretch of a line without a wide gap, or a figure or a table where it stands among the text. Measures are in the
/// space in which its text runs to the right.
struct Fragment {
  Rect box;  ///< Of text: without blanks at the ends, and low enough to stay clear of the next line.
  double baseline = 0;
  double size = 0;
  uint32_t firstGlyph = 0;
  uint32_t endGlyph = 0;
  bool bold = false;       ///< All of it.
  bool monospace = false;  ///< All of it.
  bool rightToLeft = false;
  const Block* figure = nullptr;
  const FoundTable* table = nullptr;

  /// Whether it is text, and stands for no figure and no table.
  bool IsText() const { return figure == nullptr && table == nullptr; }
};

/// In ems: from this distance on, a line above or below the text is a running head or foot.
inline constexpr double kRunningHeadDistance = 1.8;

/// In ems: a line at least this long is running text's, as a cell's seldom is.
inline constexpr double kShortestProseLine = 9;

/// In ems: the height of a lowercase letter over the baseline, the body of a line of text that a line drawn through it
/// crosses and a rule that only touches it does not.
inline constexpr double kLetterBody = 0.5;

/// The size that distances around a figure are judged by.
inline constexpr double kFigureEm = 10;

inline bool SameSize(double a, double b) { return std::abs(a - b) <= 0.08 * std::max(a, b); }

inline bool OnSameLine(const Fragment& a, const Fragment& b) {
  return std::abs(a.baseline - b.baseline) <= 0.5 * std::max(a.size, b.size);
}

/// Whether the glyph is set in a font of fixed pitch, as code is.
bool IsCode(const PageContent& content, const Glyph& glyph);

/// Of the glyphs from `first` to `end`, as one stretch; nothing for glyphs that are all blank.
std::optional<Fragment> FragmentOf(const PageContent& content, uint32_t first, uint32_t end);

/// The fragments of the page's text, in the order of drawing.
std::vector<Fragment> FindFragments(const PageContent& content, const Rect& visible, Scope scope);

}  // namespace host::tagwright
