#include "host/siblings/tagwright/furniture.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"
#include "host/runtime/errors.h"

namespace host::tagwright {
namespace {

/// A head may have a second line, such as a folio or a slug, that stands apart in its turn.
constexpr size_t kMostMarginLines = 2;
constexpr size_t kLongestLineNumber = 5;
constexpr size_t kLongestRomanNumber = 7;
/// Numbers of one column stand flush on one side.
constexpr double kColumnLeeway = 1;

/// Fragments on one baseline, from the left.
struct TextLine {
  std::vector<size_t> fragments;
  double baseline = 0;
  double size = 0;
  double top = 0;
  double bottom = 0;
};

std::u16string TextOf(const PageContent& content, const Fragment& fragment) {
  std::u16string text;
  for (uint32_t glyph = fragment.firstGlyph; glyph < fragment.endGlyph; ++glyph)
    text += content.TextOf(content.glyphs[glyph]);
  return text;
}

bool IsRomanNumber(std::u16string_view word) {
  const auto isIn = [&](std::u16string_view letters) {
    return std::ranges::all_of(word, [&](char16_t c) { return letters.find(c) != letters.npos; });
  };
  return !word.empty() && word.size() <= kLongestRomanNumber && (isIn(u"ivxlc") || isIn(u"IVXLC"));
}

/// The text without blanks, with each number, in digits or in roman numbers, as '#'.
std::u16string ShapeOf(std::u16string_view text) {
  std::u16string shape;
  while (!text.empty()) {
    const size_t end = std::min(text.find(u' '), text.size());
    const std::u16string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (IsRomanNumber(word)) {
      shape += u'#';
      continue;
    }
    bool inNumber = false;
    for (const char16_t c : word) {
      if (IsSpace(c)) continue;
      if (!IsDigit(c) || !inNumber) shape += IsDigit(c) ? u'#' : c;
      inNumber = IsDigit(c);
    }
  }
  return shape;
}

/// A number alone, such as "12", "- 12 -" or "[xi]".
bool IsNumberAlone(std::u16string_view shape) {
  size_t numbers = 0;
  for (const char16_t c : shape) {
    if (c == u'#') {
      ++numbers;
    } else if (IsLetter(c) || IsDigit(c)) {
      return false;
    }
  }
  return numbers == 1;
}

std::optional<long> NumberOf(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  const size_t last = text.find_last_not_of(u' ');
  if (first == text.npos || last - first + 1 > kLongestLineNumber) return std::nullopt;
  long value = 0;
  for (const char16_t c : text.substr(first, last - first + 1)) {
    if (!IsDigit(c) || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

/// The page's text as lines, and which of them stand in its margins.
class PageLines {
 public:
  PageLines(const PageContent& content, const std::vector<Fragment>& fragments)
      : content_(content), fragments_(fragments) {
    const std::optional<Point> direction = MainDirection();
    std::vector<size_t> order;
    for (size_t index = 0; index < fragments.size(); ++index) {
      if (direction && fragments[index].figure == nullptr && SameDirection(DirectionOf(fragments[index]), *direction))
        order.push_back(index);
    }
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return fragments[index].baseline; });
    for (const size_t index : order) {
      const Fragment& fragment = fragments[index];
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
  }

  const std::vector<TextLine>& Lines() const { return lines_; }
  /// How many lines at the top, and at the foot, may stand in the margin.
  size_t Heads() const { return std::min(kMostMarginLines, lines_.size() / 2); }
  size_t Feet() const { return lines_.empty() ? 0 : std::min(kMostMarginLines, (lines_.size() - 1) / 2); }
  bool MayBeInMargin(size_t line) const { return line < Heads() || line + Feet() >= lines_.size(); }
  /// Whether a line that may be in the margin stands apart from the text next to it.
  bool StandsApart(size_t line) const {
    return line < Heads() ? Apart(lines_[line], lines_[line + 1]) : Apart(lines_[line - 1], lines_[line]);
  }

  /// A folio is set no larger than the text, as a chapter's number or a year over a page is not.
  bool IsLargerThanText(size_t line) const {
    std::vector<double> sizes(lines_.size());
    std::ranges::transform(lines_, sizes.begin(), &TextLine::size);
    std::ranges::nth_element(sizes, sizes.begin() + static_cast<ptrdiff_t>(sizes.size() / 2));
    const double text = sizes[sizes.size() / 2];
    return lines_[line].size > text && !SameSize(lines_[line].size, text);
  }

  MarginLine Describe(size_t line) const {
    std::u16string text;
    for (const size_t index : lines_[line].fragments) text += TextOf(content_, fragments_[index]) + u' ';
    return {line < Heads(), lines_[line].baseline, lines_[line].size, ShapeOf(text)};
  }

 private:
  Point DirectionOf(const Fragment& fragment) const {
    return content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction;
  }

  /// That of most glyphs.
  std::optional<Point> MainDirection() const {
    std::vector<std::pair<Point, size_t>> counts;
    for (const Fragment& fragment : fragments_) {
      if (fragment.figure != nullptr) continue;
      const Point direction = DirectionOf(fragment);
      auto found =
          std::ranges::find_if(counts, [&](const auto& count) { return SameDirection(count.first, direction); });
      if (found == counts.end()) found = counts.insert(counts.end(), {direction, 0});
      found->second += fragment.endGlyph - fragment.firstGlyph;
    }
    if (counts.empty()) return std::nullopt;
    return std::ranges::max_element(counts, {}, &std::pair<Point, size_t>::second)->first;
  }

  static bool Apart(const TextLine& upper, const TextLine& lower) {
    return upper.bottom - lower.top > kRunningHeadDistance * std::min(upper.size, lower.size);
  }

  const PageContent& content_;
  const std::vector<Fragment>& fragments_;
  std::vector<TextLine> lines_;  ///< From the top.
};

bool StandsAs(const MarginLine& line, const MarginLine& other) {
  return line.top == other.top && line.shape == other.shape &&
         std::abs(line.baseline - other.baseline) <= 0.5 * std::max(line.size, other.size);
}

/// A number alone before each of a column of lines, or some of them, in the margin beside all other text, that counts
/// down the page. A number after a line, as in a table of contents, is the text's own.
class LineNumbers {
 public:
  LineNumbers(const PageContent& content, const std::vector<Fragment>& fragments, const PageLines& lines,
              const std::vector<bool>& inMargin)
      : content_(content), fragments_(fragments), lines_(lines), inMargin_(inMargin) {}

  std::vector<size_t> Find() {
    std::vector<Candidate> left;
    std::vector<Candidate> right;
    for (size_t line = 0; line < lines_.Lines().size(); ++line) {
      if (inMargin_[line]) continue;
      std::span<const size_t> own = lines_.Lines()[line].fragments;
      const bool rightToLeft = std::ranges::any_of(own, [&](size_t index) { return fragments_[index].rightToLeft; });
      const size_t start = rightToLeft ? own.back() : own.front();
      // A numbered line may be empty, as on ruled paper.
      if (const std::optional<long> number = NumberOf(TextOf(content_, fragments_[start]))) {
        (rightToLeft ? right : left).push_back({start, *number, line});
        own = rightToLeft ? own.first(own.size() - 1) : own.subspan(1);
      }
      for (const size_t index : own) {
        textLeft_ = std::min(textLeft_, fragments_[index].box.x0);
        textRight_ = std::max(textRight_, fragments_[index].box.x1);
      }
    }
    std::erase_if(left, [&](const Candidate& candidate) { return Box(candidate).x1 >= textLeft_; });
    std::erase_if(right, [&](const Candidate& candidate) { return Box(candidate).x0 <= textRight_; });
    std::vector<size_t> numbers;
    for (const std::vector<Candidate>* column : {&left, &right}) {
      if (!IsColumn(*column)) continue;
      for (const Candidate& candidate : *column) numbers.push_back(candidate.fragment);
    }
    return numbers;
  }

 private:
  struct Candidate {
    size_t fragment = 0;
    long value = 0;
    size_t line = 0;
  };

  const Rect& Box(const Candidate& candidate) const { return fragments_[candidate.fragment].box; }

  /// Flush on one side, and counting the lines, whether it numbers each or every so many.
  bool IsColumn(const std::vector<Candidate>& column) const {
    if (column.size() < 2) return false;
    const auto flush = [&](auto edge) {
      const auto [low, high] = std::ranges::minmax(column, {}, [&](const Candidate& c) { return edge(Box(c)); });
      return edge(Box(high)) - edge(Box(low)) <= kColumnLeeway * fragments_[column[0].fragment].size;
    };
    if (!flush([](const Rect& box) { return box.x0; }) && !flush([](const Rect& box) { return box.x1; })) return false;
    // Lines that the numbering passes over, such as those of a table, may break the count here and there.
    size_t counted = 0;
    for (size_t n = 1; n < column.size(); ++n) {
      if (column[n].value <= column[n - 1].value) return false;
      counted +=
          column[n].value - column[n - 1].value == static_cast<long>(column[n].line - column[n - 1].line) ? 1 : 0;
    }
    return 2 * counted >= column.size() - 1;
  }

  const PageContent& content_;
  const std::vector<Fragment>& fragments_;
  const PageLines& lines_;
  const std::vector<bool>& inMargin_;
  double textLeft_ = std::numeric_limits<double>::max();
  double textRight_ = std::numeric_limits<double>::lowest();
};

}  // namespace

std::vector<MarginLine> MarginLinesOf(const PageContent& content, const std::vector<Fragment>& fragments) {
  const PageLines lines(content, fragments);
  std::vector<MarginLine> margins;
  for (size_t line = 0; line < lines.Lines().size(); ++line) {
    if (lines.MayBeInMargin(line)) margins.push_back(lines.Describe(line));
  }
  return margins;
}

std::vector<MarginLine> MarginLinesOf(const Page& page, const PageContent& content) {
  return MarginLinesOf(content, FindFragments(content, page.CropBox(), Scope::kAllContent));
}

std::vector<MarginLine> MarginLineBook::Around(int32_t page, const Reader& read) {
  // Verso and recto pages may have heads of their own.
  constexpr int32_t kReach = 2;
  std::vector<MarginLine> around;
  for (int32_t other = page - kReach; other <= page + kReach; ++other) {
    if (other == page || other < 0 || other >= pageCount_) continue;
    auto found = lines_.find(other);
    if (found == lines_.end()) {
      // A page that cannot be read tells nothing about the others; its own tagging fails.
      std::vector<MarginLine> lines;
      Try([&] { lines = read(other); });
      found = lines_.emplace(other, std::move(lines)).first;
    }
    around.insert(around.end(), found->second.begin(), found->second.end());
  }
  return around;
}

std::vector<Furniture> TakeFurniture(const PageContent& content, std::vector<Fragment>& text,
                                     std::span<const MarginLine> nearby) {
  const PageLines lines(content, text);
  std::vector<std::optional<ArtifactKind>> kinds(text.size());
  // From the edges of the page inwards, as long as they are furniture.
  std::vector<bool> inMargin(lines.Lines().size(), false);
  const auto takeLine = [&](size_t line) {
    const MarginLine margin = lines.Describe(line);
    const bool runs = std::ranges::any_of(nearby, [&](const MarginLine& other) { return StandsAs(margin, other); });
    // Only the outermost line may be told by its place alone.
    const bool outermost = line == 0 || line + 1 == lines.Lines().size();
    const bool folio = IsNumberAlone(margin.shape) && !lines.IsLargerThanText(line);
    if (!(runs || folio) || !(lines.StandsApart(line) || (runs && outermost))) return false;
    const ArtifactKind kind = folio        ? ArtifactKind::kPageNumber
                              : margin.top ? ArtifactKind::kHeader
                                           : ArtifactKind::kFooter;
    for (const size_t fragment : lines.Lines()[line].fragments) kinds[fragment] = kind;
    inMargin[line] = true;
    return true;
  };
  for (size_t heads = 0; heads < lines.Heads() && takeLine(heads);) ++heads;
  for (size_t feet = 0; feet < lines.Feet() && takeLine(lines.Lines().size() - 1 - feet);) ++feet;
  for (const size_t fragment : LineNumbers(content, text, lines, inMargin).Find())
    kinds[fragment] = ArtifactKind::kLineNumber;

  std::vector<Furniture> furniture;
  std::vector<Fragment> remaining;
  for (size_t index = 0; index < text.size(); ++index) {
    if (!kinds[index]) {
      remaining.push_back(text[index]);
      continue;
    }
    auto group = std::ranges::find(furniture, *kinds[index], &Furniture::kind);
    if (group == furniture.end()) group = furniture.insert(furniture.end(), {*kinds[index], {}});
    for (uint32_t glyph = text[index].firstGlyph; glyph < text[index].endGlyph; ++glyph) group->glyphs.push_back(glyph);
  }
  text = std::move(remaining);
  return furniture;
}

}  // namespace host::tagwright
