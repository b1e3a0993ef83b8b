#include "host/siblings/tagwright/furniture.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"
#include "host/runtime/errors.h"

namespace host::tagwright {
namespace {

/// A head may have a second line, such as a folio or a slug, that stands apart in its turn.
constexpr size_t kMostMarginLines = 2;
/// In digits, of a page or a line.
constexpr size_t kLongestNumber = 5;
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

/// The value of a well-formed roman numeral of one case, such as "xiv" or "XIV"; "civil" and "ill" are words. Front
/// matter never runs to four hundred pages, so D and M are not among its letters, and "mix" is a word too.
std::optional<long> RomanValue(std::u16string_view word) {
  constexpr std::u16string_view kDigits[] = {u"", u"i", u"ii", u"iii", u"iv", u"v", u"vi", u"vii", u"viii", u"ix"};
  struct Place {
    std::u16string_view letters;  ///< For one, five and ten.
    long value = 0;
    long highestDigit = 0;
  };
  constexpr Place kPlaces[] = {{u"c", 100, 3}, {u"xlc", 10, 9}, {u"ivx", 1, 9}};
  if (word.empty() || !(std::ranges::all_of(word, IsLowercase) || std::ranges::all_of(word, IsUppercase))) {
    return std::nullopt;
  }
  std::u16string rest;
  for (const char16_t c : word) rest += IsUppercase(c) ? static_cast<char16_t>(c - u'A' + u'a') : c;
  long value = 0;
  size_t at = 0;
  for (const Place& place : kPlaces) {
    long digit = 0;
    size_t length = 0;
    for (long candidate = 1; candidate <= place.highestDigit; ++candidate) {
      std::u16string form;
      for (const char16_t c : kDigits[candidate]) form += place.letters[std::u16string_view(u"ivx").find(c)];
      if (form.size() > length && std::u16string_view(rest).substr(at).starts_with(form)) {
        digit = candidate;
        length = form.size();
      }
    }
    value += digit * place.value;
    at += length;
  }
  if (at < rest.size() || value == 0) return std::nullopt;
  return value;
}

/// Unicode sets the decimal digits of each script in runs of ten from zero.
long DigitValue(char16_t digit) {
  long below = 0;
  while (IsDigit(static_cast<char16_t>(digit - below - 1))) ++below;
  return below % 10;
}

/// A number that may count pages: whole, in digits or in roman numerals.
std::optional<long> PageNumberOf(std::u16string_view number) {
  if (!std::ranges::all_of(number, IsDigit)) return RomanValue(number);
  if (number.empty() || number.size() > kLongestNumber) return std::nullopt;
  long value = 0;
  for (const char16_t c : number) value = value * 10 + DigitValue(c);
  return value;
}

/// Where a number stood, in a masked text; the text's own is escaped.
constexpr char16_t kNumberMark = u'#';
constexpr char16_t kEscape = u'\\';

/// Numbers in digits are one with their decimals and thousands, as in "0.75" or "2,650"; a word is a roman numeral
/// only on its own, so that the "rd" of "3rd" stays a word.
MaskedText MaskNumbers(std::u16string_view text) {
  MaskedText masked;
  const auto isDigitAt = [&](size_t at) { return at < text.size() && IsDigit(text[at]); };
  for (size_t at = 0; at < text.size();) {
    size_t end = at + 1;
    if (IsDigit(text[at])) {
      while (isDigitAt(end) || (end < text.size() && (text[end] == u'.' || text[end] == u',') && isDigitAt(end + 1))) {
        ++end;
      }
      masked.numbers.emplace_back(text.substr(at, end - at));
      masked.text += kNumberMark;
    } else if (IsLetter(text[at])) {
      while (end < text.size() && IsLetter(text[end])) ++end;
      const std::u16string_view word = text.substr(at, end - at);
      if (!isDigitAt(end) && (at == 0 || !IsDigit(text[at - 1])) && RomanValue(word)) {
        masked.numbers.emplace_back(word);
        masked.text += kNumberMark;
      } else {
        masked.text += word;
      }
    } else if (text[at] == kNumberMark || text[at] == kEscape) {
      // So that a text shows its own marks apart from its numbers, and two texts mask alike only with as many numbers.
      masked.text += {kEscape, text[at]};
    } else if (!IsSpace(text[at])) {
      masked.text += text[at];
    }
    at = end;
  }
  return masked;
}

/// A page number alone, such as "12", "- 12 -" or "[xi]".
bool IsNumberAlone(const MaskedText& masked) {
  return masked.numbers.size() == 1 && PageNumberOf(masked.numbers[0]) &&
         std::ranges::none_of(masked.text, [](char16_t c) { return IsLetter(c) || IsDigit(c); });
}

std::optional<long> NumberOf(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  const size_t last = text.find_last_not_of(u' ');
  if (first == text.npos || last - first + 1 > kLongestNumber) return std::nullopt;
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
  PageLines(const PageContent& content, const std::vector<Fragment>& fragments, const Rect& visible)
      : content_(content),
        fragments_(fragments),
        direction_(MainDirection()),
        toText_(ToTextSpace(direction_.value_or(Point{1, 0}))),
        visible_(toText_.Apply(visible)) {
    std::vector<size_t> order;
    for (size_t index = 0; index < fragments.size(); ++index) {
      if (direction_ && fragments[index].figure == nullptr && SameDirection(DirectionOf(fragments[index]), *direction_))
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
    body_ = BodyOf();
    textWidth_ = WidthOfText();
  }

  const std::vector<TextLine>& Lines() const { return lines_; }
  /// That of most glyphs, in which the lines run.
  const std::optional<Point>& Direction() const { return direction_; }
  /// Nothing when the page has no lines.
  const std::optional<Band>& Body() const { return body_; }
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
    MarginLine described{line < Heads(), lines_[line].baseline, lines_[line].size, MaskNumbers(text),
                         body_.value_or(Band{})};
    DescribeGround(line, described);
    return described;
  }

 private:
  Point DirectionOf(const Fragment& fragment) const {
    return content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction;
  }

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

  /// The drawings between the line and the page's edge, over the line's width. One that reaches into the line holds it
  /// on or within itself, and only a band across the text may hold a running head.
  void DescribeGround(size_t index, MarginLine& described) const {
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
      const Rect box = toText_.Apply(drawing.box);
      if (box.x1 <= left || box.x0 >= right) continue;
      const bool beyond =
          top ? box.y1 > line.top && box.y0 < visible_.y1 : box.y0 < line.bottom && box.y1 > visible_.y0;
      if (!beyond) continue;
      Extend(described.ground, box);
      const bool holds = top ? box.y0 < line.top : box.y1 > line.bottom;
      if (holds && !ReachesAcrossText(box, line.size)) described.onContent = true;
    }
  }

  bool ReachesAcrossText(const Rect& box, double size) const {
    return textWidth_ && box.x0 <= textWidth_->first + size && box.x1 >= textWidth_->second - size;
  }

  /// From the left of the lines within the margins to the right, or of all lines when there are only margins.
  std::optional<std::pair<double, double>> WidthOfText() const {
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

  /// The lines within those that stand apart at the top and the foot.
  std::optional<Band> BodyOf() const {
    size_t first = 0;
    while (first < Heads() && StandsApart(first)) ++first;
    size_t end = lines_.size();
    while (lines_.size() - end < Feet() && StandsApart(end - 1)) --end;
    if (first >= end) return std::nullopt;
    return Band{lines_[end - 1].bottom, lines_[first].top};
  }

  static bool Apart(const TextLine& upper, const TextLine& lower) {
    return upper.bottom - lower.top > kRunningHeadDistance * std::min(upper.size, lower.size);
  }

  const PageContent& content_;
  const std::vector<Fragment>& fragments_;
  std::optional<Point> direction_;
  Matrix toText_;
  Rect visible_;                 ///< In the text's space.
  std::vector<TextLine> lines_;  ///< From the top.
  std::optional<Band> body_;
  std::optional<std::pair<double, double>> textWidth_;
};

/// Whether `line` and `other`, of a page around, are one running head or foot: they stand alike, and read alike but
/// for a page number that steps with the page. A line whose other numbers differ is content, such as a row of a grid
/// of swatches or the reading on a statement.
bool RunsOn(const MarginLine& line, const MarginLine& other) {
  const double leeway = 0.5 * std::max(line.size, other.size);
  const auto alike = [&](const Rect& a, const Rect& b) {
    return std::abs(a.x0 - b.x0) <= leeway && std::abs(a.y0 - b.y0) <= leeway && std::abs(a.x1 - b.x1) <= leeway &&
           std::abs(a.y1 - b.y1) <= leeway;
  };
  if (line.top != other.top || line.text.text != other.text.text ||
      line.text.numbers.size() != other.text.numbers.size() || std::abs(line.baseline - other.baseline) > leeway ||
      line.onContent || other.onContent || line.ground.has_value() != other.ground.has_value() ||
      (line.ground && !alike(*line.ground, *other.ground))) {
    return false;
  }
  size_t stepping = 0;
  for (size_t index = 0; index < line.text.numbers.size(); ++index) {
    const std::u16string& number = line.text.numbers[index];
    const std::u16string& theirs = other.text.numbers[index];
    if (number == theirs) continue;
    const std::optional<long> value = PageNumberOf(number);
    const std::optional<long> theirValue = PageNumberOf(theirs);
    if (!value || !theirValue || *theirValue - *value != other.pagesOn || ++stepping > 1) return false;
  }
  return true;
}

/// Where a folio may not stand: the band of the body text on the page and the pages around it, or with fewer than two
/// pages around to learn from, the page box within its outer bands at the top and the foot.
Band BodyBand(const PageLines& lines, std::span<const MarginLine> nearby, const Rect& visible) {
  // The widest margin of the classical canons of page design, the foot's, is two ninths of the page's height.
  constexpr double kWidestMargin = 2.0 / 9;
  constexpr size_t kFewestPagesToLearnFrom = 2;
  std::optional<Band> body = lines.Body();
  std::vector<int32_t> pages;
  for (const MarginLine& line : nearby) {
    if (std::ranges::find(pages, line.pagesOn) != pages.end()) continue;
    pages.push_back(line.pagesOn);
    body = Band{std::min(body.value_or(line.body).bottom, line.body.bottom),
                std::max(body.value_or(line.body).top, line.body.top)};
  }
  if (pages.size() >= kFewestPagesToLearnFrom) return *body;
  const Rect box = ToTextSpace(lines.Direction().value_or(Point{1, 0})).Apply(visible);
  return {box.y0 + kWidestMargin * box.Height(), box.y1 - kWidestMargin * box.Height()};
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
      firstLine_ = std::min(firstLine_, line);
      lastLine_ = line;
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

  /// Flush on one side, and counting the lines of running text on the page, whether it numbers each or every so many,
  /// headings and paragraphs alike. Numbers that only some lines carry, one to each line of a list or to each row of a
  /// table, are the text's own.
  bool IsColumn(const std::vector<Candidate>& column) const {
    if (column.size() < 2) return false;
    const auto flush = [&](auto edge) {
      const auto [low, high] = std::ranges::minmax(column, {}, [&](const Candidate& c) { return edge(Box(c)); });
      return edge(Box(high)) - edge(Box(low)) <= kColumnLeeway * fragments_[column[0].fragment].size;
    };
    if (!flush([](const Rect& box) { return box.x0; }) && !flush([](const Rect& box) { return box.x1; })) return false;
    size_t counted = 0;
    long step = 0;
    for (size_t n = 1; n < column.size(); ++n) {
      if (column[n].value <= column[n - 1].value) return false;
      counted +=
          column[n].value - column[n - 1].value == static_cast<long>(column[n].line - column[n - 1].line) ? 1 : 0;
      step = std::gcd(step, column[n].value - column[n - 1].value);
    }
    if (2 * counted < column.size() - 1) return false;
    return CountsRunningText(column, step, true) || CountsRunningText(column, step, false);
  }

  /// Before the first number, between two and after the last, the count takes in every line of running text, and
  /// passes over only other lines, and the headings too where it `passesOverHeadings`, as a poem's under its title.
  bool CountsRunningText(const std::vector<Candidate>& column, long step, bool passesOverHeadings) const {
    const double textSize = TextSize(column);
    const auto takesIn = [&](size_t from, size_t end, long counted) {
      const auto running =
          std::ranges::count_if(std::span(lines_.Lines()).subspan(from, end - from), [&](const TextLine& line) {
            return IsRunningText(line, textSize) && !(passesOverHeadings && IsHeading(line, textSize));
          });
      return running <= counted;
    };
    if (!takesIn(firstLine_, column.front().line, step - 1)) return false;
    for (size_t n = 1; n < column.size(); ++n) {
      if (!takesIn(column[n - 1].line + 1, column[n].line, column[n].value - column[n - 1].value - 1)) return false;
    }
    return takesIn(column.back().line + 1, lastLine_ + 1, step - 1);
  }

  /// That of the numbered lines: the median of their sizes.
  double TextSize(const std::vector<Candidate>& column) const {
    std::vector<double> sizes;
    sizes.reserve(column.size());
    for (const Candidate& candidate : column) sizes.push_back(lines_.Lines()[candidate.line].size);
    const auto middle = sizes.begin() + static_cast<ptrdiff_t>(sizes.size() / 2);
    std::ranges::nth_element(sizes, middle);
    return *middle;
  }

  /// A line of one stretch, as large as the numbered text or larger, such as a heading's or a paragraph's, where line
  /// numbers would stand; not a row of a table, a note set small or the labels of a figure.
  static bool IsRunningText(const TextLine& line, double textSize) {
    return line.fragments.size() == 1 && (line.size >= textSize || SameSize(line.size, textSize));
  }

  /// Set larger than the numbered text.
  static bool IsHeading(const TextLine& line, double textSize) {
    return line.size > textSize && !SameSize(line.size, textSize);
  }

  const PageContent& content_;
  const std::vector<Fragment>& fragments_;
  const PageLines& lines_;
  const std::vector<bool>& inMargin_;
  double textLeft_ = std::numeric_limits<double>::max();
  double textRight_ = std::numeric_limits<double>::lowest();
  size_t firstLine_ = std::numeric_limits<size_t>::max();  ///< Of those out of the margins.
  size_t lastLine_ = 0;
};

}  // namespace

std::vector<MarginLine> MarginLinesOf(const PageContent& content, const std::vector<Fragment>& fragments,
                                      const Rect& visible) {
  const PageLines lines(content, fragments, visible);
  std::vector<MarginLine> margins;
  for (size_t line = 0; line < lines.Lines().size(); ++line) {
    if (lines.MayBeInMargin(line)) margins.push_back(lines.Describe(line));
  }
  return margins;
}

std::vector<MarginLine> MarginLinesOf(const Page& page, const PageContent& content) {
  return MarginLinesOf(content, FindFragments(content, page.CropBox(), Scope::kAllContent), page.CropBox());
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
    for (MarginLine line : found->second) {
      line.pagesOn = other - page;
      around.push_back(std::move(line));
    }
  }
  return around;
}

std::vector<Furniture> TakeFurniture(const PageContent& content, std::vector<Fragment>& text, const Rect& visible,
                                     std::span<const MarginLine> nearby) {
  const PageLines lines(content, text, visible);
  const Band body = BodyBand(lines, nearby, visible);
  std::vector<std::optional<ArtifactKind>> kinds(text.size());
  // From the edges of the page inwards, as long as they are furniture.
  std::vector<bool> inMargin(lines.Lines().size(), false);
  const auto takeLine = [&](size_t line) {
    const MarginLine margin = lines.Describe(line);
    const bool runs = std::ranges::any_of(nearby, [&](const MarginLine& other) { return RunsOn(margin, other); });
    // Only the outermost line may be told by its place alone.
    const bool outermost = line == 0 || line + 1 == lines.Lines().size();
    const TextLine& own = lines.Lines()[line];
    const bool inMarginBand = margin.top ? own.bottom > body.top : own.top < body.bottom;
    // A folio on its own in the margin stands clear of all that is drawn.
    const bool folio =
        IsNumberAlone(margin.text) && !lines.IsLargerThanText(line) && (runs || (inMarginBand && !margin.ground));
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
