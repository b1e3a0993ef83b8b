// A page's text as lines from the top, and those of them that may stand in its margins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/siblings/tagwright/fragments.h"
#include "host/siblings/tagwright/running_heads.h"

namespace host::tagwright {

/// Fragments on one baseline, from the left.
struct TextLine {
  std::vector<size_t> fragments;
  double baseline = 0;
  double size = 0;
  double top = 0;
  double bottom = 0;
};

std::u16string TextOf(const PageContent& content, const Fragment& fragment);

/// The fragment's text, with the blanks between its words that its glyphs may only show as gaps.
std::u16string ReadOf(const PageContent& content, const Fragment& fragment);

/// The lines of the fragments that run in the page's main direction, on the page within `visible`. It keeps references
/// to `content` and `fragments`.
class PageLines {
 public:
  PageLines(const PageContent& content, const std::vector<Fragment>& fragments, const Rect& visible);

  /// From the top.
  const std::vector<TextLine>& Lines() const { return lines_; }
  /// That of most glyphs, in which the lines run.
  const std::optional<Point>& Direction() const { return direction_; }
  /// The lines within those that stand apart at the top and the foot; nothing when the page has no lines.
  const std::optional<Band>& Body() const { return body_; }
  /// How many lines at the top, and at the foot, may stand in the margin.
  size_t Heads() const;
  size_t Feet() const;
  bool MayBeInMargin(size_t line) const { return line < Heads() || line + Feet() >= lines_.size(); }
  /// Whether a line that may be in the margin stands apart from the text next to it.
  bool StandsApart(size_t line) const;
  /// Running heads and folios are set no larger than the text, as titles, a chapter's number or a year over a page are
  /// not.
  bool IsLargerThanText(size_t line) const;

  /// A line that may be in the margin, as the pages around compare it.
  MarginLine Describe(size_t line) const;

 private:
  Point DirectionOf(const Fragment& fragment) const;
  std::optional<Point> MainDirection() const;
  void DescribeGround(size_t index, MarginLine& described) const;
  bool ReachesAcrossText(const Rect& box, double size) const;
  std::optional<std::pair<double, double>> WidthOfText() const;
  std::optional<Band> BodyOf() const;
  double TextSizeOf() const;

  const PageContent& content_;
  const std::vector<Fragment>& fragments_;
  std::optional<Point> direction_;
  Matrix toText_;
  Rect visible_;  ///< In the text's space.
  std::vector<TextLine> lines_;
  std::optional<Band> body_;
  /// That of most glyphs of the lines: a title or a heading of few words does not tell it.
  double textSize_ = 0;
  /// From the left of the lines within the margins to the right, or of all lines when there are only margins.
  std::optional<std::pair<double, double>> textWidth_;
};

}  // namespace host::tagwright
