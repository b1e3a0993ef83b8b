#include "host/siblings/tagwright/line_numbers.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <span>

#include "host/pdf/content/characters.h"

namespace host::tagwright {
namespace {

/// Numbers of one column stand flush on one side.
constexpr double kColumnLeeway = 1;

/// A whole number in ASCII digits, with blanks around it, as line numbers are set.
std::optional<long> NumberOf(std::u16string_view text) {
  const std::u16string_view number = Trimmed(text);
  if (number.empty() || number.size() > kLongestNumber) return std::nullopt;
  long value = 0;
  for (const char16_t c : number) {
    if (!IsDigit(c) || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

/// The search of one page.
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

std::vector<size_t> FindLineNumbers(const PageContent& content, const std::vector<Fragment>& fragments,
                                    const PageLines& lines, const std::vector<bool>& inMargin) {
  return LineNumbers(content, fragments, lines, inMargin).Find();
}

}  // namespace host::tagwright
