/*
 * Builds lines of text from a page's fragments, from the top down, and tells which lines at the
 * top and the foot may be running heads or folios. The constructor works in a fixed order: the
 * main direction chooses the fragments, their baselines make the lines, and the body, the text's
 * width and its size are then measured on those lines. The queries only read these results. Heads
 * and Feet set which line numbers StandsApart and Describe may be asked about.
 */
#include "host/siblings/tagwright/page_lines.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "host/pdf/content/text_flow.h"

namespace host::tagwright {
namespace {

/// A head may have a second line, such as a folio or a slug, that stands apart in its turn.
constexpr size_t kMostMarginLines = 2;

// The smaller size sets the scale, so a large title next to a small line does not raise the gap
// that is asked for. Lines that overlap have a negative gap.
bool Apart(const TextLine& upper, const TextLine& lower) {
  return upper.bottom - lower.top > kRunningHeadDistance * std::min(upper.size, lower.size);
}

}  // namespace

std::u16string TextOf(const PageContent& content, const Fragment& fragment) {
  std::u16string text;
  for (uint32_t glyph = fragment.firstGlyph; glyph < fragment.endGlyph; ++glyph)
    text += content.TextOf(content.glyphs[glyph]);
  return text;
}

std::u16string ReadOf(const PageContent& content, const Fragment& fragment) {
  // ReadPassage takes a list of glyph indexes, so the fragment's range is written out: glyphs 5 to
  // 8 become 5, 6, 7.
  std::vector<uint32_t> glyphs(fragment.endGlyph - fragment.firstGlyph);
  std::iota(glyphs.begin(), glyphs.end(), fragment.firstGlyph);
  std::u16string text;
  for (const TextPiece& piece : ReadPassage(content, glyphs).pieces) text += piece.text;
  return text;
}

// Members are set in the order of their declaration, and each needs those before it: the direction
// reads the fragments, the matrix the direction, and the visible box the matrix. A page without
// text takes (1, 0) for its matrix and ends up with no lines.
PageLines::PageLines(const PageContent& content, const std::vector<Fragment>& fragments, const Rect& visible)
    : content_(content),
      fragments_(fragments),
      direction_(MainDirection()),
      toText_(ToTextSpace(direction_.value_or(Point{1, 0}))),
      visible_(toText_.Apply(visible)) {
  std::vector<size_t> order;
  for (size_t index = 0; index < fragments.size(); ++index) {
    if (direction_ && fragments[index].IsText() && SameDirection(DirectionOf(fragments[index]), *direction_))
      order.push_back(index);
  }
  // From the highest baseline down. Being stable, the sort leaves fragments on equal baselines in
  // the order they came in.
  std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return fragments[index].baseline; });
  for (const size_t index : order) {
    const Fragment& fragment = fragments[index];
    // Compared with the fragment that opened the line, not with the last one added, so that
    // baselines which sink little by little do not chain into one line. This needs fragments[0] to
    // stay the opener, which is why the sort from the left waits until all lines are complete.
    if (lines_.empty() || !OnSameLine(fragments[lines_.back().fragments[0]], fragment))
      lines_.push_back({{}, fragment.baseline, 0, fragment.box.y1, fragment.box.y0});
    TextLine& line = lines_.back();
    line.fragments.push_back(index);
    line.size = std::max(line.size, fragment.size);
    line.top = std::max(line.top, fragment.box.y1);
    line.bottom = std::min(line.bottom, fragment.box.y0);
  }
  for (TextLine& line : lines_)
    std::ranges::sort(line.fragments, {}, [&](size_t index) { return fragments[index].box.x0; });
  body_ = BodyOf();
  textWidth_ = WidthOfText();
  textSize_ = TextSizeOf();
}

// Together with Feet this leaves at least one line between the margins: of four lines two may be
// heads and one a foot, and a page's only line is neither.
size_t PageLines::Heads() const { return std::min(kMostMarginLines, lines_.size() / 2); }

// Without the test for no lines, size() - 1 would wrap round to a huge number.
size_t PageLines::Feet() const { return lines_.empty() ? 0 : std::min(kMostMarginLines, (lines_.size() - 1) / 2); }

// Only for a line that MayBeInMargin accepts. Such a line has a neighbour on its inner side,
// whereas the only line of a page would be compared with one before the first.
bool PageLines::StandsApart(size_t line) const {
  return line < Heads() ? Apart(lines_[line], lines_[line + 1]) : Apart(lines_[line - 1], lines_[line]);
}

bool PageLines::IsLargerThanText(size_t line) const {
  return lines_[line].size > textSize_ && !SameSize(lines_[line].size, textSize_);
}

MarginLine PageLines::Describe(size_t line) const {
  std::u16string text;
  // The blank keeps the digits of two fragments from joining into one number; MaskNumbers drops it
  // again from the masked text.
  for (const size_t index : lines_[line].fragments) text += TextOf(content_, fragments_[index]) + u' ';
  MarginLine described{line < Heads(), lines_[line].baseline, lines_[line].size, MaskNumbers(text),
                       body_.value_or(Band{})};
  DescribeGround(line, described);
  described.largerThanText = IsLargerThanText(line);
  return described;
}

Point PageLines::DirectionOf(const Fragment& fragment) const {
  return content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction;
}

std::optional<Point> PageLines::MainDirection() const {
  std::vector<std::pair<Point, size_t>> counts;
  for (const Fragment& fragment : fragments_) {
    if (!fragment.IsText()) continue;
    const Point direction = DirectionOf(fragment);
    // Each direction is compared with the first one seen of its kind, and counts by glyphs, not
    // fragments, so that many short labels up the side do not outweigh a few long lines.
    auto found = std::ranges::find_if(counts, [&](const auto& count) { return SameDirection(count.first, direction); });
    if (found == counts.end()) found = counts.insert(counts.end(), {direction, 0});
    found->second += fragment.endGlyph - fragment.firstGlyph;
  }
  if (counts.empty()) return std::nullopt;
  return std::ranges::max_element(counts, {}, &std::pair<Point, size_t>::second)->first;
}

/// The drawings between the line and the page's edge, over the line's width. One that reaches into the line holds it
/// on or within itself, and only a band across the text, or one that runs off the page's edge, may hold a running
/// head.
void PageLines::DescribeGround(size_t index, MarginLine& described) const {
  const TextLine& line = lines_[index];
  const bool top = index < Heads();
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  for (const size_t fragment : line.fragments) {
    left = std::min(left, fragments_[fragment].box.x0);
    right = std::max(right, fragments_[fragment].box.x1);
  }
  for (const Drawing& drawing : content_.drawings) {
    // Paint in the colour of the paper shows nothing.
    if (drawing.white) continue;
    // Drawings come in the page's space, and are turned so that they can be compared with the line
    // and with visible_.
    const Rect box = toText_.Apply(drawing.box);
    if (box.x1 <= left || box.x0 >= right) continue;
    // The box has to go past the line's outer side and lie at least partly on the page. Upwards is
    // towards larger y, so the foot mirrors the top.
    const bool beyond = top ? box.y1 > line.top && box.y0 < visible_.y1 : box.y0 < line.bottom && box.y1 > visible_.y0;
    if (!beyond) continue;
    Extend(described.ground, box);
    // With a line from 740 to 750 on a page that ends at 800, a box from 745 to 770 holds the line
    // without running off the edge, so the line counts as content unless the box spans the text. A
    // box from 745 to 800 bleeds, and does not.
    const bool holds = top ? box.y0 < line.top : box.y1 > line.bottom;
    const bool bleeds = top ? box.y1 >= visible_.y1 : box.y0 <= visible_.y0;
    if (holds && !bleeds && !ReachesAcrossText(box, line.size)) described.onContent = true;
  }
}

bool PageLines::ReachesAcrossText(const Rect& box, double size) const {
  // Each side may fall short by the line's size: for text from 72 to 540 and a size of 10, a box
  // from 82 to 530 still reaches across.
  return textWidth_ && box.x0 <= textWidth_->first + size && box.x1 >= textWidth_->second - size;
}

std::optional<std::pair<double, double>> PageLines::WidthOfText() const {
  std::optional<std::pair<double, double>> width;
  const auto take = [&](const TextLine& line) {
    for (const size_t index : line.fragments) {
      const Rect& box = fragments_[index].box;
      width = width ? std::pair(std::min(width->first, box.x0), std::max(width->second, box.x1))
                    : std::pair(box.x0, box.x1);
    }
  };
  for (size_t line = Heads(); line + Feet() < lines_.size(); ++line) take(lines_[line]);
  if (!width) std::ranges::for_each(lines_, take);
  return width;
}

std::optional<Band> PageLines::BodyOf() const {
  // Lines are peeled off from the outside in, up to the first that does not stand apart, so a
  // second line can only go once the outer one has gone.
  size_t first = 0;
  while (first < Heads() && StandsApart(first)) ++first;
  size_t end = lines_.size();
  while (lines_.size() - end < Feet() && StandsApart(end - 1)) --end;
  // Heads and Feet never take every line, so this is met only on a page without lines.
  if (first >= end) return std::nullopt;
  return Band{lines_[end - 1].bottom, lines_[first].top};
}

/// The size of the line that holds the middle glyph, in the order of their sizes.
double PageLines::TextSizeOf() const {
  std::vector<std::pair<double, size_t>> sizes;
  size_t glyphs = 0;
  for (const TextLine& line : lines_) {
    size_t count = 0;
    for (const size_t index : line.fragments) count += fragments_[index].endGlyph - fragments_[index].firstGlyph;
    sizes.emplace_back(line.size, count);
    glyphs += count;
  }
  // The order is by size, and the counts go along. With 20 glyphs at 8, 200 at 10 and 15 at 18,
  // the running count passes half of 235 at the second entry, and the answer is 10.
  std::ranges::sort(sizes);
  size_t passed = 0;
  for (const auto& [size, count] : sizes) {
    passed += count;
    if (2 * passed >= glyphs) return size;
  }
  return 0;
}

}  // namespace host::tagwright
