#include "host/siblings/tagwright/text_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"
#include "host/siblings/tagwright/box_overlaps.h"
#include "host/siblings/tagwright/character_rules.h"
#include "host/siblings/tagwright/drawing_measures.h"
#include "host/siblings/tagwright/drawn_characters.h"
#include "host/siblings/tagwright/lines.h"
#include "host/siblings/tagwright/page_lines.h"
#include "host/siblings/tagwright/point_index.h"
#include "host/siblings/tagwright/table_heads.h"
#include "host/siblings/tagwright/table_measures.h"
#include "host/siblings/tagwright/table_notes.h"

namespace host::tagwright {
namespace {

// In ems.
/// Columns stand further apart than the words of a line.
constexpr double kNarrowestGap = 1;
/// Columns of numbers may stand closer, but further apart than the blank between the groups of a number's digits.
constexpr double kNarrowestGapBetweenNumbers = 0.4;
/// The lines of one cell follow each other as closely as those of a paragraph.
constexpr double kWidestCellPitch = 1.4;
/// A row of a table follows the row above as closely as the rows above follow each other, give or take this share.
constexpr double kRowPitchPlay = 0.25;
/// A rule above or below the table stands within a line of it.
constexpr double kFarthestRule = 1.5;
/// In points: how far apart the rounding of where glyphs stand, in single precision, sets those that stand flush with
/// each other, as the ends of numbers set flush right or of text turned through a matrix: a few steps of a
/// single-precision number at the size of a page.
constexpr double kRoundedPlace = 0x1p-12;
/// In points: what a line without thickness is drawn as.
constexpr double kThinnestStroke = 0.1;

constexpr size_t kFewestRows = 3;
constexpr size_t kMostHeaderLines = 2;
/// Of the text of a column, the share that running text fills.
constexpr double kFilledShare = 0.75;

struct Interval {
  double left = 0;
  double right = 0;
};

/// The stretches across the page that the text of some lines covers, and whether nothing but numbers covers each.
class Coverage {
 public:
  void Add(double left, double right, bool number) {
    auto first = std::ranges::lower_bound(covered_, left, {}, &Covered::right);
    auto end = first;
    while (end != covered_.end() && end->left <= right) {
      left = std::min(left, end->left);
      right = std::max(right, end->right);
      number = number && end->number;
      ++end;
    }
    covered_.insert(covered_.erase(first, end), {left, right, number});
  }

  /// Those between the stretches, at least `least` wide, or `leastBetweenNumbers` between two of numbers.
  std::vector<Interval> Gaps(double least, double leastBetweenNumbers) const {
    std::vector<Interval> gaps;
    for (size_t index = 1; index < covered_.size(); ++index) {
      const Covered& before = covered_[index - 1];
      const Covered& after = covered_[index];
      if (after.left - before.right >= (before.number && after.number ? leastBetweenNumbers : least))
        gaps.push_back({before.right, after.left});
    }
    return gaps;
  }

 private:
  struct Covered {
    double left = 0;
    double right = 0;
    bool number = false;
  };

  std::vector<Covered> covered_;  ///< Apart from each other, from the left.
};

/// A row as found: the fragments of each column, or for a header row those of each cell with the columns it covers.
struct FoundRow {
  std::vector<std::vector<size_t>> columns;
  std::vector<std::pair<int32_t, int32_t>> spans;  ///< A header row's: of each cell, its first column and its count.
  double top = 0;
  double bottom = 0;
  double baseline = 0;  ///< Of its last line.
  double size = 0;
  bool header = false;
  bool across = false;  ///< A label alone across the table, as a group's stands over its rows; in the first column.

  size_t FilledCells() const {
    if (across) return 1;
    return header ? spans.size()
                  : static_cast<size_t>(std::ranges::count_if(columns, [](const auto& c) { return !c.empty(); }));
  }
};

/// The left of the leftmost of some stretches of running text, the right of the rightmost, and how many they are.
struct TextEdge {
  double left = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest();
  size_t stretches = 0;

  TextEdge With(const TextEdge& other) const {
    return {std::min(left, other.left), std::max(right, other.right), stretches + other.stretches};
  }
};

/// Whether the text is a number alone, with its signs, its stops and the blanks between the groups of its digits.
bool IsNumber(std::u16string_view text) {
  constexpr std::u16string_view kAround = u" ,.%+-()\u00A0\u2009\u202F\u2212";
  return std::ranges::any_of(text, IsDigit) &&
         std::ranges::all_of(text, [&](char16_t c) { return IsDigit(c) || kAround.find(c) != kAround.npos; });
}

class TextTableFinder {
 public:
  TextTableFinder(const PageContent& content, std::vector<Fragment>& text, const std::optional<TableHead>& headBefore)
      : content_(content), text_(text), headBefore_(headBefore) {}

  std::vector<FoundTable> Find(const Rect& visible, Scope scope, std::vector<bool>& taken,
                               std::vector<Fragment>& tablesText, const std::vector<Fragment>* across) {
    SplitBetweenNumbers();
    FindLines(visible, across != nullptr ? *across : std::vector<Fragment>());
    FindTopRules(visible, scope);
    std::vector<FoundTable> tables;
    for (size_t first = 0; first < lines_.size();) {
      if (lines_[first].fragments.size() < 2) {
        ++first;
        continue;
      }
      const size_t end = GrowBlock(first);
      if (end - first < kFewestRows) {
        ++first;
        continue;
      }
      if (std::optional<FoundTable> table = TableOf(first, WithoutTextBelow(first, end))) {
        tables.push_back(std::move(*table));
        holds_.push_back(std::move(held_));
      }
      first = end;
      freeFrom_ = end;
    }
    KeepThoseOfText(visible, scope, tables, taken);
    TakeText(tables, tablesText);
    return tables;
  }

 private:
  /// Cuts the fragments between numbers that stand apart without a blank between them, as those of the cells of a
  /// row do where its columns stand close, and around leaders, which join a cell to the next as a typewriter sets
  /// them; a fragment that no table takes comes back whole (`TakeText`).
  void SplitBetweenNumbers() {
    whole_ = text_;
    text_.clear();
    const std::vector<size_t> nextOnLine = NextOnTheirLines(whole_);
    for (size_t index = 0; index < whole_.size(); ++index) {
      const Fragment& fragment = whole_[index];
      std::vector<uint32_t> cuts = CutsBetweenNumbers(fragment);
      std::vector<std::pair<uint32_t, uint32_t>> leaders = LeadersOf(content_, fragment);
      // Leaders lead to the value of a row that goes on with further values, as a typewriter's table sets them; those
      // of contents and of an index lead to the pages at the end of an entry, which stays as it is.
      if (!leaders.empty()) {
        const std::optional<Fragment> after = FragmentOf(content_, leaders.back().second, fragment.endGlyph);
        const size_t next = nextOnLine[index];
        if ((after && !IsNumber(TextOf(content_, *after))) || next == kNoFragment ||
            !IsNumber(TextOf(content_, whole_[next])))
          leaders.clear();
      }
      for (const auto& [from, to] : leaders) cuts.insert(cuts.end(), {from, to});
      std::ranges::sort(cuts);
      cuts.erase(std::ranges::unique(cuts).begin(), cuts.end());
      std::erase_if(cuts, [&](uint32_t cut) { return cut <= fragment.firstGlyph || cut >= fragment.endGlyph; });
      if (cuts.empty()) {
        text_.push_back(fragment);
        leaders_.push_back(false);
      } else {
        cuts.push_back(fragment.endGlyph);
        uint32_t first = fragment.firstGlyph;
        for (const uint32_t cut : cuts) {
          if (const std::optional<Fragment> piece = FragmentOf(content_, first, cut)) {
            text_.push_back(*piece);
            leaders_.push_back(std::ranges::find(leaders, std::pair(first, cut)) != leaders.end());
          }
          first = cut;
        }
      }
      origins_.resize(text_.size(), index);
    }
  }

  static constexpr size_t kNoFragment = std::numeric_limits<size_t>::max();

  /// Of each fragment, the nearest that stands after it on its line; `kNoFragment` where none does.
  static std::vector<size_t> NextOnTheirLines(const std::vector<Fragment>& fragments) {
    std::vector<size_t> byBaseline(fragments.size());
    std::iota(byBaseline.begin(), byBaseline.end(), 0);
    std::ranges::sort(byBaseline, {}, [&](size_t index) { return fragments[index].baseline; });
    std::vector<size_t> next(fragments.size(), kNoFragment);
    for (size_t at = 0; at < byBaseline.size(); ++at) {
      const Fragment& fragment = fragments[byBaseline[at]];
      size_t& nearest = next[byBaseline[at]];
      for (const int step : {-1, 1}) {
        for (auto other = static_cast<ptrdiff_t>(at) + step; other >= 0 && other < std::ssize(byBaseline);
             other += step) {
          const Fragment& beside = fragments[byBaseline[other]];
          if (std::abs(beside.baseline - fragment.baseline) > 0.5 * fragment.size) break;
          if (OnSameLine(fragment, beside) && beside.box.x0 >= fragment.box.x1 &&
              (nearest == kNoFragment || beside.box.x0 < fragments[nearest].box.x0))
            nearest = byBaseline[other];
        }
      }
    }
    return next;
  }

  /// The first glyph of each number of the fragment that follows another with no blank between them, further from it
  /// than a blank would stand.
  std::vector<uint32_t> CutsBetweenNumbers(const Fragment& fragment) const {
    std::vector<uint32_t> cuts;
    const auto startsWord = [&](const Glyph* previous, const Glyph& glyph) {
      return previous == nullptr || GapBetween(content_.PlaceOf(*previous), content_.PlaceOf(glyph)) != Gap::kNone;
    };
    const auto isNumber = [&](uint32_t first, uint32_t end) {
      std::u16string text;
      for (uint32_t glyph = first; glyph < end; ++glyph) text += content_.TextOf(content_.glyphs[glyph]);
      return IsNumber(text);
    };
    uint32_t word = fragment.firstGlyph;  ///< Where the word that ends in `previous` begins.
    const Glyph* previous = nullptr;      ///< The last glyph that shows something, unless a blank came after it.
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
      const Glyph& glyph = content_.glyphs[index];
      if (content_.IsBlank(glyph)) {
        previous = nullptr;
        continue;
      }
      if (startsWord(previous, glyph)) {
        if (previous != nullptr && glyph.start - previous->end >= kNarrowestGapBetweenNumbers * fragment.size) {
          uint32_t end = index + 1;
          while (end < fragment.endGlyph && !content_.IsBlank(content_.glyphs[end]) &&
                 !startsWord(&content_.glyphs[end - 1], content_.glyphs[end]))
            ++end;
          if (isNumber(word, index) && isNumber(index, end)) cuts.push_back(index);
        }
        word = index;
      }
      previous = &glyph;
    }
    return cuts;
  }

  /// The lines of the text that runs to the right, the way in which tables are found; the text `across` them is in
  /// none, and which way most text runs is told without it.
  void FindLines(const Rect& visible, const std::vector<Fragment>& across) {
    if (const PageLines lines(content_, text_, visible); lines.Direction() && SameDirection(*lines.Direction(), {1, 0}))
      lines_ = lines.Lines();
    for (const Fragment& fragment : across) {
      origins_.push_back(whole_.size());
      whole_.push_back(fragment);
      text_.push_back(fragment);
      leaders_.push_back(false);
    }
    // The rules that a typewriter sets in characters part rows, as drawn ones do, and are none.
    std::erase_if(lines_, [&](const TextLine& line) {
      const bool rule = std::ranges::all_of(
          line.fragments, [&](size_t index) { return IsRuleOfCharacters(TextOf(content_, text_[index])); });
      if (rule) characterRules_.push_back(line);
      return rule;
    });
    across_.assign(lines_.size(), false);
    // The text that runs up or down the page, by the foot of its box.
    std::vector<bool> inLines(text_.size());
    lineOf_.assign(text_.size(), kNoFragment);
    for (size_t line = 0; line < lines_.size(); ++line) {
      for (const size_t index : lines_[line].fragments) {
        inLines[index] = true;
        lineOf_[index] = line;
      }
    }
    for (const TextLine& rule : characterRules_) {
      for (const size_t index : rule.fragments) inLines[index] = true;
    }
    for (size_t index = 0; index < text_.size(); ++index) {
      if (inLines[index]) continue;
      const Fragment& fragment = text_[index];
      const Rect box = Union(content_.BoxOf(content_.glyphs[fragment.firstGlyph]),
                             content_.BoxOf(content_.glyphs[fragment.endGlyph - 1]));
      const Point direction = content_.RunOf(content_.glyphs[fragment.firstGlyph]).direction;
      if (SameDirection(direction, {0, 1}) || SameDirection(direction, {0, -1})) upright_.push_back({box, index});
    }
    std::ranges::sort(upright_, {}, [](const Upright& upright) { return upright.box.y0; });
    // The edges of the running text above each line and below it.
    edgesAbove_.assign(lines_.size() + 1, {});
    edgesBelow_.assign(lines_.size() + 1, {});
    for (size_t line = 0; line < lines_.size(); ++line)
      edgesAbove_[line + 1] = edgesAbove_[line].With(EdgeOf(lines_[line]));
    for (size_t line = lines_.size(); line > 0; --line)
      edgesBelow_[line - 1] = edgesBelow_[line].With(EdgeOf(lines_[line - 1]));
  }

  /// Of each line, whether a level rule drawn between it and the line above runs across it, over the text of each of
  /// its cells, and under none of the text above: the top rule of a table that begins there, which the text above it,
  /// standing beyond it, is no row of, as a listing of the table's source set beside it is not.
  void FindTopRules(const Rect& visible, Scope scope) {
    toppedByRule_.assign(lines_.size(), false);
    std::vector<Rect> rules;
    for (const Drawing& drawing : content_.drawings) {
      if (drawing.kind == Drawing::Kind::kPath && drawing.rectilinear && !drawing.white &&
          drawing.box.Width() > drawing.box.Height() && InScope(drawing.marking, scope) &&
          ContainsCentre(visible, drawing.box))
        rules.push_back(drawing.box);
    }
    const auto middle = [](const Rect& box) { return (box.y0 + box.y1) / 2; };
    std::ranges::sort(rules, {}, middle);
    for (size_t line = 1; line < lines_.size(); ++line) {
      const TextLine& upper = lines_[line - 1];
      const TextLine& lower = lines_[line];
      if (lower.fragments.size() < 2) continue;
      // Over the letters of the lower line, under the baseline of the upper one.
      const auto from = std::ranges::lower_bound(rules, lower.baseline + kLetterBody * lower.size, {}, middle);
      const auto to = std::ranges::upper_bound(rules, upper.baseline, {}, middle);
      const double width = text_[lower.fragments.back()].box.x1 - text_[lower.fragments.front()].box.x0;
      for (auto rule = from; rule < to && !toppedByRule_[line]; ++rule) {
        if (rule->Width() < kFilledShare * width) continue;
        const auto under = [&](size_t index) {
          return text_[index].box.x1 > rule->x0 && text_[index].box.x0 < rule->x1;
        };
        toppedByRule_[line] =
            std::ranges::all_of(lower.fragments, under) && std::ranges::none_of(upper.fragments, under);
      }
    }
  }

  /// The edges at which the running text of the line begins and ends, and how many of its stretches are running text:
  /// those too long for a cell, and not set in fixed pitch, as code is.
  TextEdge EdgeOf(const TextLine& line) const {
    TextEdge edge;
    for (const size_t index : line.fragments) {
      const Fragment& fragment = text_[index];
      if (leaders_[index]) continue;
      if (fragment.box.Width() >= kShortestProseLine * fragment.size && !IsMostlyCode(fragment))
        edge = edge.With({StartOfProse(fragment), fragment.box.x1, 1});
    }
    return edge;
  }

  /// Where the fragment's first glyph not in fixed pitch stands: a name in the margin may run into the text beside it.
  double StartOfProse(const Fragment& fragment) const {
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
      const Glyph& glyph = content_.glyphs[index];
      if (!content_.IsBlank(glyph) && !IsCode(content_, glyph)) return glyph.start;
    }
    return fragment.box.x0;
  }

  /// Whether most glyphs of the fragment are set in fixed pitch.
  bool IsMostlyCode(const Fragment& fragment) const {
    size_t code = 0;
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index)
      code += IsCode(content_, content_.glyphs[index]) ? 1 : 0;
    return 2 * code > fragment.endGlyph - fragment.firstGlyph;
  }

  void AddTo(Coverage& coverage, const TextLine& line) const {
    for (const size_t index : line.fragments) {
      if (!leaders_[index])
        coverage.Add(text_[index].box.x0, text_[index].box.x1, IsNumber(TextOf(content_, text_[index])));
    }
  }

  /// The gaps of the coverage between columns, for the lines that begin with `line`.
  std::vector<Interval> GapsOf(const Coverage& coverage, size_t line) const {
    const double em = lines_[line].size;
    return coverage.Gaps(kNarrowestGap * em, kNarrowestGapBetweenNumbers * em);
  }

  /// The end of the lines from `first` on that follow each other closely and keep a gap clear of text down them. A
  /// line that crosses a gap between the columns of three rows under the lines that may head them ends them.
  size_t GrowBlock(size_t first) {
    // The lines of a head that wraps stand where the heads of the columns below them do, between them or not.
    const size_t head = WrappedHeadEnd(first);
    Coverage coverage;
    AddTo(coverage, lines_[head]);
    size_t gaps = GapsOf(coverage, first).size();
    size_t end = head + 1;
    for (; gaps > 0 && end < lines_.size(); ++end) {
      const TextLine& upper = lines_[end - 1];
      const TextLine& lower = lines_[end];
      if (upper.bottom - lower.top > kRunningHeadDistance * std::min(upper.size, lower.size)) break;
      if (BeginsAnotherTable(first, end) || toppedByRule_[end]) break;
      Coverage grown = coverage;
      AddTo(grown, lower);
      const size_t count = GapsOf(grown, first).size();
      if (count < gaps && IsLabelAcross(first, end, coverage, gaps)) {
        across_[end] = true;
        continue;
      }
      if (count == 0 || (end - head >= (head > first ? 0 : kMostHeaderLines) + kFewestRows && count < gaps)) break;
      coverage = std::move(grown);
      gaps = count;
    }
    return gaps > 0 && !OnlyTheHeadStandsBeside(head, end, GapsOf(coverage, first)) ? end : first + 1;
  }

  /// Whether every gap that the lines from `head` to `end` keep clear has the text of the line `head` alone on one
  /// side, beyond the text of every line below it, as the number of a page in the header over a page of text has: a gap
  /// that only one line's text stands beside parts no columns, so that line begins no block. Lines so refused one after
  /// the other each stand a gap further in than the one above, and a page holds few gaps across.
  bool OnlyTheHeadStandsBeside(size_t head, size_t end, const std::vector<Interval>& gaps) const {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (size_t line = head + 1; line < end; ++line) {
      if (across_[line]) continue;
      for (const size_t index : lines_[line].fragments) {
        if (leaders_[index]) continue;
        left = std::min(left, text_[index].box.x0);
        right = std::max(right, text_[index].box.x1);
      }
    }
    return left <= right &&
           std::ranges::none_of(gaps, [&](const Interval& gap) { return left < gap.left && gap.right < right; });
  }

  /// Whether the line `line`, which would close some of the gaps of the lines from `first` on, is the label of the rows
  /// below it, across the table: one stretch of words that begins in the first column, under rows enough for a table,
  /// at the pitch of those rows, and followed at that pitch by the rows of its group, which keep every gap open.
  bool IsLabelAcross(size_t first, size_t line, const Coverage& coverage, size_t gaps) const {
    constexpr size_t kRowsOfAGroup = 2;
    if (line < first + kFewestRows || line + kRowsOfAGroup >= lines_.size() || lines_[line].fragments.size() != 1)
      return false;
    const std::vector<Interval> open = GapsOf(coverage, first);
    const Fragment& label = text_[lines_[line].fragments.front()];
    if (open.empty() || label.box.x0 >= open.front().left) return false;
    // A label is words, not code nor a numbered line of it, nor a sentence, as a description under its term is.
    const std::u16string text = TextOf(content_, label);
    const size_t start = text.find_first_not_of(u' ');
    const size_t last = text.find_last_not_of(u' ');
    if (label.monospace || start == text.npos || !IsLetter(text[start]) || text[last] == u'.') return false;
    const double rowPitch = lines_[line - 2].baseline - lines_[line - 1].baseline;
    const auto followsAtRowPitch = [&](const TextLine& upper, const TextLine& lower) {
      return upper.baseline - lower.baseline <= (1 + kRowPitchPlay) * rowPitch;
    };
    if (!followsAtRowPitch(lines_[line - 1], lines_[line]) || !followsAtRowPitch(lines_[line], lines_[line + 1]))
      return false;
    // The rows of its group keep every gap open, the first of them a row of cells, not the label's text going on.
    const Fragment& next = text_[lines_[line + 1].fragments.front()];
    const std::u16string nextText = TextOf(content_, next);
    const size_t nextStart = nextText.find_first_not_of(u' ');
    if (lines_[line + 1].fragments.size() < 2 || nextStart == nextText.npos || IsLowercase(nextText[nextStart]))
      return false;
    Coverage below = coverage;
    for (size_t row = line + 1; row <= line + kRowsOfAGroup; ++row) {
      if (row > line + 1 && !followsAtRowPitch(lines_[row - 1], lines_[row])) return false;
      AddTo(below, lines_[row]);
    }
    return GapsOf(below, first).size() == gaps;
  }

  /// The end of the lines from `first` to `end` without those at their foot that run in one stretch across the gaps
  /// of the lines above them, or beside all their text, as the text after a short table does.
  size_t WithoutTextBelow(size_t first, size_t end) const {
    while (end - first > kFewestRows && lines_[end - 1].fragments.size() == 1 &&
           (Crosses(lines_[end - 1], GapsOf(first, end - 1)) || StandsBeside(lines_[end - 1], first, end - 1)))
      --end;
    return end;
  }

  /// Whether the text of the line stands wholly left or right of the text of the lines from `first` to `end`, so that
  /// it shares no column with them.
  bool StandsBeside(const TextLine& line, size_t first, size_t end) const {
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (size_t above = first; above < end; ++above) {
      for (const size_t index : lines_[above].fragments) {
        left = std::min(left, text_[index].box.x0);
        right = std::max(right, text_[index].box.x1);
      }
    }
    return std::ranges::all_of(line.fragments,
                               [&](size_t index) { return text_[index].box.x1 < left || text_[index].box.x0 > right; });
  }

  /// The gaps between the columns of the lines from `first` to `end`, but for the labels across them.
  std::vector<Interval> GapsOf(size_t first, size_t end) const {
    Coverage coverage;
    for (size_t line = first; line < end; ++line) {
      if (!across_[line]) AddTo(coverage, lines_[line]);
    }
    return GapsOf(coverage, first);
  }

  std::optional<FoundTable> TableOf(size_t first, size_t end) {
    const auto [headerLines, wrappedHead] = HeaderLinesOf(first, end);
    const std::vector<Interval> gaps = GapsOf(first + headerLines, end);
    if (gaps.empty()) return LeftAsText(first, end, "no gap between columns stays clear down its rows");
    double left = text_[lines_[first].fragments.front()].box.x0;
    double right = text_[lines_[first].fragments.back()].box.x1;
    for (size_t line = first; line < end; ++line) {
      for (const size_t index : lines_[line].fragments) {
        left = std::min(left, text_[index].box.x0);
        right = std::max(right, text_[index].box.x1);
      }
    }
    std::vector<Interval> columns;
    for (size_t column = 0; column <= gaps.size(); ++column) {
      columns.push_back(
          {column == 0 ? left : gaps[column - 1].right, column == gaps.size() ? right : gaps[column].left});
    }

    // A head over several columns spans the heads of the line under it as well as the text of the body: each line of
    // the head is read against the columns widened by the heads under it.
    std::vector<std::vector<Interval>> headColumns(headerLines, columns);
    for (size_t line = first + headerLines; line-- > first + 1;) {
      std::vector<Interval>& widened = headColumns[line - first - 1] = headColumns[line - first];
      for (const size_t index : lines_[line].fragments) {
        const Rect& box = text_[index].box;
        const auto [from, to] = ColumnsCovered(headColumns[line - first], box.x0, box.x1);
        const Interval& under = headColumns[line - first][from];
        if (from != to || under.right <= box.x0 || under.left >= box.x1) continue;
        widened[from] = {std::min(widened[from].left, box.x0), std::max(widened[from].right, box.x1)};
      }
    }
    std::vector<FoundRow> rows;
    for (size_t line = first; line < end; ++line) {
      const TextLine& printed = lines_[line];
      const std::vector<Interval>& reading =
          line < first + headerLines && !wrappedHead ? headColumns[line - first] : columns;
      FoundRow row{.columns = std::vector<std::vector<size_t>>(columns.size()),
                   .top = printed.top,
                   .bottom = printed.bottom,
                   .baseline = printed.baseline,
                   .size = printed.size,
                   .header = line < first + headerLines,
                   .across = across_[line]};
      if (row.across) {
        row.columns.front() = printed.fragments;
        rows.push_back(std::move(row));
        continue;
      }
      std::vector<std::pair<int32_t, int32_t>> covered;
      for (const size_t index : printed.fragments)
        covered.push_back(ColumnsCovered(reading, text_[index].box.x0, text_[index].box.x1));
      for (size_t at = 0; at < covered.size(); ++at) {
        const size_t index = printed.fragments[at];
        auto [from, to] = covered[at];
        // Leaders belong to the cell that they follow.
        if (leaders_[index]) {
          row.columns[from].push_back(index);
          continue;
        }
        // A head that stands in the gap beside a column that the head next to it reaches into heads the column on
        // its other side alone, as a sheet sets its heads flush left over columns of numbers set flush right.
        if (row.header && from + 1 == to && reading[from].right <= text_[index].box.x0 &&
            reading[to].left >= text_[index].box.x1) {
          // The lines of a head that wraps head one column each: one alone in its gap stands flush with the left of
          // its cell, over a column set flush right.
          const auto reachesInto = [&](size_t other, int32_t column) {
            return !wrappedHead || (text_[printed.fragments[other]].box.x1 > reading[column].left &&
                                    text_[printed.fragments[other]].box.x0 < reading[column].right);
          };
          const bool leftReaches = at > 0 && covered[at - 1].second >= from && reachesInto(at - 1, from);
          const bool rightReaches = at + 1 < covered.size() && covered[at + 1].first <= to && reachesInto(at + 1, to);
          if (leftReaches || (wrappedHead && !rightReaches)) {
            from = to;
          } else if (rightReaches) {
            to = from;
          }
          covered[at] = {from, to};
        }
        row.columns[from].push_back(index);
        if (!row.header) continue;
        if (!row.spans.empty() && row.spans.back().first + row.spans.back().second > from) {
          row.spans.back().second = std::max(row.spans.back().second, to - row.spans.back().first + 1);
        } else {
          row.spans.emplace_back(from, to - from + 1);
        }
      }
      if (wrappedHead && line > first && line < first + headerLines) {
        JoinHeadLine(rows.back(), std::move(row));
        continue;
      }
      if (!rows.empty() && ContinuesCells(rows.back(), row)) {
        FoundRow& above = rows.back();
        for (size_t column = 0; column < columns.size(); ++column)
          above.columns[column].insert(above.columns[column].end(), row.columns[column].begin(),
                                       row.columns[column].end());
        above.bottom = row.bottom;
        above.baseline = row.baseline;
        continue;
      }
      rows.push_back(std::move(row));
    }
    // A table ends in a row that fills more than one of its cells; a line under it in one column is a note or text.
    const auto withoutNotesBelow = [](std::vector<FoundRow> rows) {
      while (!rows.empty() && !rows.back().header && rows.back().FilledCells() < 2) rows.pop_back();
      return rows;
    };
    JoinWrappedLabels(rows);
    const std::optional<double> pitch = RowPitchOf(rows);
    JoinWrappedCells(rows, columns, pitch);
    if (first > freeFrom_ && !rows.empty()) TakeWrappedHeadAbove(lines_[first - 1], rows.front(), columns, pitch);
    rows = withoutNotesBelow(std::move(rows));
    if (std::ranges::count_if(rows, [](const FoundRow& row) { return row.FilledCells() >= 2; }) <
        static_cast<ptrdiff_t>(kFewestRows))
      return LeftAsText(first, end, "fewer than three of its rows fill two cells");
    // Whether it is a table is decided once its rules are known (`LeftAsTextBecause`), from the table as made.
    if (std::optional<FoundRow> head = UprightHeads(first, rows, columns)) rows.insert(rows.begin(), std::move(*head));
    return Made(rows, columns,
                static_cast<int32_t>(std::ranges::count_if(rows, [](const FoundRow& row) { return row.header; })),
                held_);
  }

  /// How many of the lines from `first` to `end` head the table, and whether they are those of a head that wraps in its
  /// cells, which make one row. Header lines at the top cross the gaps between the columns below them; a line under
  /// them that leaves the first column empty heads the columns too.
  std::pair<size_t, bool> HeaderLinesOf(size_t first, size_t end) const {
    // A head in bold that wraps in its cells, none over several columns, makes one row of its lines.
    const size_t headEnd = WrappedHeadEnd(first);
    if (headEnd > first && headEnd + kFewestRows <= end &&
        std::none_of(lines_.begin() + static_cast<ptrdiff_t>(first), lines_.begin() + static_cast<ptrdiff_t>(headEnd),
                     [&](const TextLine& line) { return Spans(line, GapsOf(headEnd, end)); }))
      return {headEnd - first, true};
    const size_t body = std::min(first + kMostHeaderLines, end - kFewestRows);
    const std::vector<Interval> bodyGaps = GapsOf(body, end);
    // A line under the first is a head where what tells a head from a row reaches into a gap.
    const std::optional<double> pitch = RowPitchOf(first, end);
    size_t headerLines = 0;
    while (headEnd == first && first + headerLines < body && !across_[first + headerLines] &&
           Crosses(headerLines == 0 ? lines_[first] : WithoutValuesAndCellsThatWrap(first + headerLines, end, pitch),
                   bodyGaps))
      ++headerLines;
    std::vector<Interval> gaps = GapsOf(first + headerLines, end);
    while (headerLines > 0 && first + headerLines < body && !across_[first + headerLines] && !gaps.empty() &&
           text_[lines_[first + headerLines].fragments.front()].box.x0 > gaps.front().left) {
      ++headerLines;
      gaps = GapsOf(first + headerLines, end);
    }
    return {headerLines, false};
  }

  /// The end of the lines of a head set in bold that wraps in its cells, from `first` on: two or more, each within a
  /// cell's pitch of the one above, over a line in another type within a line's distance. `first` where there is none.
  size_t WrappedHeadEnd(size_t first) const {
    const auto isBold = [&](const TextLine& line) {
      return std::ranges::all_of(line.fragments, [&](size_t index) { return text_[index].bold; });
    };
    const auto follows = [&](const TextLine& upper, const TextLine& lower, double pitch) {
      return upper.baseline - lower.baseline <= pitch * std::max(upper.size, lower.size);
    };
    size_t line = first;
    while (line < lines_.size() && isBold(lines_[line]) &&
           (line == first || follows(lines_[line - 1], lines_[line], kWidestCellPitch)))
      ++line;
    if (line < first + 2 || line == lines_.size() || isBold(lines_[line]) ||
        lines_[line - 1].bottom - lines_[line].top > kRunningHeadDistance * lines_[line].size)
      return first;
    return line;
  }

  /// Whether the line `line` heads a table of its own under the lines from `first`, which a head in bold begins: it is
  /// set as that head is, in bold and in words alone over two columns or more, under a row in another type and over
  /// rows in another type, as a head over a table's rows stands.
  bool BeginsAnotherTable(size_t first, size_t line) const {
    const auto isHead = [&](const TextLine& printed) {
      return printed.fragments.size() >= 2 && std::ranges::all_of(printed.fragments, [&](size_t index) {
               return text_[index].bold && !IsNumber(TextOf(content_, text_[index]));
             });
    };
    const auto isBold = [&](const TextLine& printed) {
      return std::ranges::all_of(printed.fragments, [&](size_t index) { return text_[index].bold; });
    };
    const auto rowsUnder = [&](size_t head) {
      size_t rows = 0;
      while (head + rows + 1 < lines_.size() && rows + 1 < kFewestRows && !isBold(lines_[head + rows + 1])) ++rows;
      return rows;
    };
    return isHead(lines_[first]) && isHead(lines_[line]) && !isBold(lines_[line - 1]) &&
           rowsUnder(line) + 1 == kFewestRows;
  }

  /// Whether a fragment of the line reaches over a whole gap, as a head over several columns does.
  bool Spans(const TextLine& line, const std::vector<Interval>& gaps) const {
    return std::ranges::any_of(line.fragments, [&](size_t index) {
      const Rect& box = text_[index].box;
      return std::ranges::any_of(gaps, [&](const Interval& gap) { return box.x0 < gap.left && box.x1 > gap.right; });
    });
  }

  /// Adds the cells of a further line of a head that wraps to those of its row.
  static void JoinHeadLine(FoundRow& head, FoundRow line) {
    for (size_t column = 0; column < head.columns.size(); ++column)
      head.columns[column].insert(head.columns[column].end(), line.columns[column].begin(), line.columns[column].end());
    std::vector<std::pair<int32_t, int32_t>> spans = std::move(head.spans);
    spans.insert(spans.end(), line.spans.begin(), line.spans.end());
    std::ranges::sort(spans);
    head.spans.clear();
    for (const auto& [from, count] : spans) {
      if (!head.spans.empty() && head.spans.back().first + head.spans.back().second > from) {
        head.spans.back().second = std::max(head.spans.back().second, from + count - head.spans.back().first);
      } else {
        head.spans.emplace_back(from, count);
      }
    }
    head.bottom = line.bottom;
    head.baseline = line.baseline;
  }

  /// Tells why the lines from `first` to `end` stay text.
  std::optional<FoundTable> LeftAsText(size_t first, size_t end, std::string_view reason) const {
    std::optional<Rect> box;
    for (size_t line = first; line < end; ++line) {
      for (const size_t index : lines_[line].fragments) Extend(box, text_[index].box);
    }
    NoteLeftAsText(box.value_or(Rect{}), reason);
    return std::nullopt;
  }

  /// Whether the table of `index` has a first column of names in fixed pitch that ends before the edge at which the
  /// page's running text begins, and others that reach past it: the names of what code defines, in the margin beside
  /// the text that tells of them, as a documented source sets them (`TableMeasures::namesInMargin`). A table that
  /// reaches into the margin holds other text there.
  bool StandsInMargin(size_t index, const FoundTable& table) const {
    const TextEdge edge = EdgesAround(index);
    const std::vector<Interval> columns = ColumnsOf(table);
    size_t names = 0;
    for (const FoundCell& cell : table.cells) {
      if (cell.column != 0 || cell.IsEmpty()) continue;
      if (!std::ranges::all_of(table.TextOf(cell), [](const Fragment& fragment) { return fragment.monospace; }))
        return false;
      ++names;
    }
    return edge.stretches >= kFewestRows && names >= 2 && columns.front().right < edge.left &&
           columns.back().right > edge.left;
  }

  /// The edges of the running text above the table of `index` and below it: of the lines before the first that it
  /// holds text of, and of those after the last, among which are the lines of its block that it took no row of.
  TextEdge EdgesAround(size_t index) const {
    size_t first = lines_.size();
    size_t below = 0;
    for (const size_t fragment : holds_[index]) {
      const size_t line = lineOf_[fragment];
      if (line == kNoFragment) continue;
      first = std::min(first, line);
      below = std::max(below, line + 1);
    }
    if (first >= below) return {};
    return edgesAbove_[first].With(edgesBelow_[below]);
  }

  /// Whether a fragment of the line reaches into one of the gaps, further than the rounding of where glyphs stand
  /// moves the ends of lines set flush with each other.
  bool Crosses(const TextLine& line, const std::vector<Interval>& gaps) const {
    return std::ranges::any_of(line.fragments, [&](size_t index) {
      const Rect& box = text_[index].box;
      return std::ranges::any_of(gaps, [&](const Interval& gap) {
        return box.x0 < gap.right - kRoundedPlace && box.x1 > gap.left + kRoundedPlace;
      });
    });
  }

  /// The first and last of the columns whose text a stretch from `x0` to `x1` reaches into; for one that stands in a
  /// gap between them, as a head centred over two columns may, the two beside it.
  static std::pair<int32_t, int32_t> ColumnsCovered(const std::vector<Interval>& columns, double x0, double x1) {
    const auto last = static_cast<int32_t>(columns.size()) - 1;
    int32_t from = 0;
    while (from < last && columns[from].right <= x0) ++from;
    int32_t to = last;
    while (to > 0 && columns[to].left >= x1) --to;
    if (from <= to) return {from, to};
    return {to, from};
  }

  /// A line of a body row that leaves the first column empty, closely under a row that has text in it, goes on with
  /// that row's cells where it goes on with a word broken at the end of one or begins in lowercase.
  bool ContinuesCells(const FoundRow& above, const FoundRow& row) const {
    if (above.header || row.header || above.across || !row.columns[0].empty() || above.columns[0].empty()) return false;
    if (above.baseline - row.baseline > kWidestCellPitch * std::max(above.size, row.size)) return false;
    for (size_t column = 1; column < row.columns.size(); ++column) {
      if (row.columns[column].empty() || above.columns[column].empty()) continue;
      const std::u16string last = TextOf(content_, text_[above.columns[column].back()]);
      const std::u16string next = TextOf(content_, text_[row.columns[column].front()]);
      const std::u16string_view end = Trimmed(last);
      const std::u16string_view start = Trimmed(next);
      if ((!end.empty() && IsHyphen(end.back())) || (!start.empty() && IsLowercase(start.front()))) return true;
    }
    return false;
  }

  /// The heads set upright over the columns of a table that no header row heads, as a sheet turns narrow columns'
  /// heads: text that runs up or down, standing within a line of the first row and over a column each, with what stands
  /// on the line just above the rows beside them, as the head of a column of labels does.
  std::optional<FoundRow> UprightHeads(size_t first, const std::vector<FoundRow>& rows,
                                       const std::vector<Interval>& columns) const {
    if (rows.empty() || rows.front().header || upright_.empty()) return std::nullopt;
    const double top = rows.front().top;
    const double reach = kRunningHeadDistance * rows.front().size;
    FoundRow head{.columns = std::vector<std::vector<size_t>>(columns.size()), .header = true};
    std::optional<Rect> band;
    // By the foot of their boxes on the page.
    for (auto at = std::ranges::lower_bound(upright_, top, {}, [](const Upright& upright) { return upright.box.y0; });
         at != upright_.end() && at->box.y0 <= top + reach; ++at) {
      const double x = (at->box.x0 + at->box.x1) / 2;
      if (x < columns.front().left || x > columns.back().right) continue;
      const auto [from, to] = ColumnsCovered(columns, x, x);
      head.columns[from].push_back(at->fragment);
      Extend(band, at->box);
    }
    if (!band) return std::nullopt;
    if (first > 0) {
      const TextLine& above = lines_[first - 1];
      if (above.baseline >= band->y0 && above.baseline <= band->y1) {
        for (const size_t index : above.fragments) {
          const Rect& box = text_[index].box;
          const auto [from, to] = ColumnsCovered(columns, box.x0, box.x1);
          if (from == to) head.columns[from].push_back(index);
        }
      }
    }
    for (size_t column = 0; column < columns.size(); ++column) {
      if (!head.columns[column].empty()) head.spans.emplace_back(static_cast<int32_t>(column), 1);
    }
    if (head.spans.size() < 2) return std::nullopt;
    head.top = band->y1;
    head.bottom = band->y0;
    head.baseline = band->y0;
    head.size = rows.front().size;
    return head;
  }

  /// Whether the text of `cell` goes on with that of `above`, as a wrapped line does: it begins in lowercase, or the
  /// text above ends in a hyphen.
  bool GoesOn(const std::vector<size_t>& above, const std::vector<size_t>& cell) const {
    const std::u16string last = TextOf(content_, text_[above.back()]);
    const std::u16string next = TextOf(content_, text_[cell.front()]);
    const std::u16string_view end = Trimmed(last);
    const std::u16string_view start = Trimmed(next);
    return (!end.empty() && IsHyphen(end.back())) || (!start.empty() && IsLowercase(start.front()));
  }

  /// The least distance between the baselines of one row and the next, of the rows that fill half as many cells as the
  /// fullest of them or more: the lines of a cell that wraps stand closer. Each row is given by its baseline and the
  /// cells that it fills, none for a label across the table. None where fewer than two rows are so full.
  static std::optional<double> LeastPitchOf(const std::vector<std::pair<double, size_t>>& rows) {
    size_t fullest = 0;
    for (const auto& [baseline, filled] : rows) fullest = std::max(fullest, filled);
    std::optional<double> pitch;
    std::optional<double> previous;
    for (const auto& [baseline, filled] : rows) {
      if (filled == 0 || 2 * filled < fullest) continue;
      if (previous) pitch = std::min(pitch.value_or(*previous - baseline), *previous - baseline);
      previous = baseline;
    }
    return pitch;
  }

  /// The rows' pitch (`LeastPitchOf`) of the lines from `first` to `end`, by the pieces of text that each holds, before
  /// the table's columns are known.
  std::optional<double> RowPitchOf(size_t first, size_t end) const {
    std::vector<std::pair<double, size_t>> rows;
    for (size_t line = first; line < end; ++line)
      rows.emplace_back(lines_[line].baseline, across_[line] ? 0 : lines_[line].fragments.size());
    return LeastPitchOf(rows);
  }

  /// The rows' pitch (`LeastPitchOf`) of the rows, by the cells that each fills.
  static std::optional<double> RowPitchOf(const std::vector<FoundRow>& rows) {
    std::vector<std::pair<double, size_t>> filled;
    for (const FoundRow& row : rows) filled.emplace_back(row.baseline, row.across ? 0 : row.FilledCells());
    return LeastPitchOf(filled);
  }

  /// Whether a line whose baseline stands `distance` under another's is closer to it than the next row would stand,
  /// by the rows' `pitch` less its play: so stand the lines of one cell.
  static bool CloserThanRows(double distance, std::optional<double> pitch) {
    return pitch && distance < (1 - kRowPitchPlay) * *pitch;
  }

  /// Whether the text of `lower` may go on with that of `upper` in one cell: it is no number under a number, as each
  /// figure stands whole on its line, nor a line of code, each of which stands alone.
  bool MayGoOnFrom(size_t upper, size_t lower) const {
    return !text_[lower].monospace &&
           !(IsNumber(TextOf(content_, text_[upper])) && IsNumber(TextOf(content_, text_[lower])));
  }

  /// The one fragment of the line that stands over or under the fragment `index`, sharing some of its width; none
  /// where none or several do.
  std::optional<size_t> OnlyOneBeside(const TextLine& line, size_t index) const {
    std::optional<size_t> found;
    for (const size_t other : line.fragments) {
      if (text_[other].box.x1 <= text_[index].box.x0 || text_[other].box.x0 >= text_[index].box.x1) continue;
      if (found) return std::nullopt;
      found = other;
    }
    return found;
  }

  /// The text of the line `line` that may tell a head from a row: not its numbers, since a figure wider than those
  /// under it is a value all the same, nor the cells that wrap onto the line under it, where that line holds nothing
  /// but their further lines (each of its fragments under one of the line's alone, closer than the next row), since a
  /// cell that wraps is as wide as its column, which the lines below need not fill.
  TextLine WithoutValuesAndCellsThatWrap(size_t line, size_t end, std::optional<double> pitch) const {
    TextLine telling = lines_[line];
    std::erase_if(telling.fragments, [&](size_t index) { return IsNumber(TextOf(content_, text_[index])); });
    if (line + 1 >= end || across_[line + 1] ||
        !CloserThanRows(lines_[line].baseline - lines_[line + 1].baseline, pitch))
      return telling;
    std::vector<size_t> wrapping;
    for (const size_t index : lines_[line + 1].fragments) {
      const std::optional<size_t> above = OnlyOneBeside(lines_[line], index);
      if (!above || !MayGoOnFrom(*above, index)) return telling;
      wrapping.push_back(*above);
    }
    std::erase_if(telling.fragments,
                  [&](size_t index) { return std::ranges::find(wrapping, index) != wrapping.end(); });
    return telling;
  }

  /// Joins to a row the lines under it that hold nothing but the further lines of its cells, in any column: a line of
  /// a cell that wraps stands under the cell's first line, within its column, closer than the rows follow each other,
  /// those of the table and the row over it the row before, with no other column holding text on it but other cells'
  /// further lines. A head's lines join its head.
  void JoinWrappedCells(std::vector<FoundRow>& rows, const std::vector<Interval>& columns,
                        std::optional<double> pitch) const {
    std::vector<FoundRow> joined;
    std::optional<double> lastPitch;  ///< From the row before the last joined to that row's first line.
    Run run;
    for (size_t at = 0; at < rows.size(); ++at) {
      FoundRow& row = rows[at];
      if (!joined.empty() && GoesOnInItsCells(joined.back(), row, columns, pitch) &&
          (!lastPitch || CloserThanRows(joined.back().baseline - row.baseline, lastPitch)) &&
          StandsApartFromTheNextRow(rows, at, joined.back(), run)) {
        FoundRow& above = joined.back();
        if (row.header) {
          JoinHeadLine(above, std::move(row));
          continue;
        }
        for (size_t column = 0; column < row.columns.size(); ++column)
          above.columns[column].insert(above.columns[column].end(), row.columns[column].begin(),
                                       row.columns[column].end());
        above.bottom = row.bottom;
        above.baseline = row.baseline;
        continue;
      }
      if (!joined.empty()) lastPitch = joined.back().baseline - row.baseline;
      joined.push_back(std::move(row));
    }
    rows = std::move(joined);
  }

  /// Whether the row after the line `rows[at]`, and after the lines that go on with its cells at its distance from
  /// `above`, stands farther from them than that distance by the rows' play, as the next row stands from a cell's last
  /// line: lines that follow each other at one pitch are rows, however few cells they fill.
  /// The lines that go on with a cell's at one pitch, up to the row after them, and whether that row stands apart.
  struct Run {
    size_t end = 0;
    bool apart = false;
  };

  /// The further lines of one run share its answer, so that a cell of many lines is read once.
  static bool StandsApartFromTheNextRow(const std::vector<FoundRow>& rows, size_t at, const FoundRow& above, Run& run) {
    if (at < run.end) return run.apart;
    const double distance = above.baseline - rows[at].baseline;
    run = {at + 1, true};
    for (; run.end < rows.size() &&
           (1 - kRowPitchPlay) * (rows[run.end - 1].baseline - rows[run.end].baseline) <= distance;
         ++run.end) {
      for (size_t column = 0; column < above.columns.size(); ++column) {
        if (!rows[run.end].columns[column].empty() && rows[at].columns[column].empty()) run.apart = false;
      }
      if (!run.apart) break;
    }
    return run.apart;
  }

  /// Whether the line of `row` holds nothing but further lines of the cells of `above`, the row over it.
  bool GoesOnInItsCells(const FoundRow& above, const FoundRow& row, const std::vector<Interval>& columns,
                        std::optional<double> pitch) const {
    if (above.across || row.across || above.header != row.header || row.FilledCells() == 0 ||
        !CloserThanRows(above.baseline - row.baseline, pitch))
      return false;
    for (size_t column = 0; column < row.columns.size(); ++column) {
      if (row.columns[column].empty()) continue;
      const std::vector<size_t>& over = above.columns[column];
      if (over.empty() || !MayGoOnFrom(over.back(), row.columns[column].front())) return false;
      // The cell's last line above, under which this one stands, had no room in its column for its first word.
      const size_t lastLine = lineOf_[over.back()];
      double lastLeft = std::numeric_limits<double>::max();
      double lastRight = std::numeric_limits<double>::lowest();
      for (auto index = over.rbegin(); index != over.rend() && lineOf_[*index] == lastLine; ++index) {
        lastLeft = std::min(lastLeft, text_[*index].box.x0);
        lastRight = std::max(lastRight, text_[*index].box.x1);
      }
      for (const size_t index : row.columns[column]) {
        if (text_[index].box.x1 <= lastLeft || text_[index].box.x0 >= lastRight) return false;
      }
      if (lastRight - lastLeft + FirstWordOf(text_[row.columns[column].front()]) <=
          columns[column].right - columns[column].left)
        return false;
    }
    return true;
  }

  /// The width of the fragment's first word, with the blank that would set it after another.
  double FirstWordOf(const Fragment& fragment) const {
    constexpr double kBlank = 0.25;  // In ems.
    std::optional<double> start;
    double end = 0;
    for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph; ++index) {
      const Glyph& glyph = content_.glyphs[index];
      if (content_.IsBlank(glyph)) {
        if (start) break;
        continue;
      }
      if (!start) start = glyph.start;
      end = glyph.end;
    }
    return std::abs(end - start.value_or(end)) + kBlank * fragment.size;
  }

  /// Takes into the table's first row the line above it whose text is the first lines of its cells that wrap, as a
  /// head centred on its row stands over the row's other heads, and beside them: each fragment within a column, over
  /// the first line of the row's cell in it, closer than the next row.
  void TakeWrappedHeadAbove(const TextLine& line, FoundRow& row, const std::vector<Interval>& columns,
                            std::optional<double> pitch) const {
    // It reaches down beside the heads of the row's first line, as no line of text over the table does.
    if (line.bottom >= row.top) return;
    std::vector<std::pair<int32_t, size_t>> taken;
    for (const size_t index : line.fragments) {
      const Rect& box = text_[index].box;
      const auto [from, to] = ColumnsCovered(columns, box.x0, box.x1);
      const std::vector<size_t>& cell = row.columns[from];
      if (from != to || cell.empty()) return;
      const size_t below =
          *std::ranges::max_element(cell, {}, [&](size_t fragment) { return text_[fragment].baseline; });
      if (text_[below].box.x1 <= box.x0 || text_[below].box.x0 >= box.x1 ||
          !CloserThanRows(text_[index].baseline - text_[below].baseline, pitch) || !MayGoOnFrom(index, below))
        return;
      taken.emplace_back(from, index);
    }
    for (auto at = taken.rbegin(); at != taken.rend(); ++at) {
      std::vector<size_t>& cell = row.columns[at->first];
      cell.insert(cell.begin(), at->second);
    }
    row.top = std::max(row.top, line.top);
  }

  /// Joins the lines of a row's label that its column wraps into one row, with the values beside any of them: at the
  /// label's top, at its foot or, where the row centres them, between its lines. A line of the first column goes on
  /// with the label above it within a cell's pitch, where no other column holds text on two of the lines.
  void JoinWrappedLabels(std::vector<FoundRow>& rows) const {
    const auto isBody = [](const FoundRow& row) { return !row.header && !row.across; };
    std::vector<FoundRow> joined;
    for (size_t index = 0; index < rows.size();) {
      size_t end = index + 1;
      if (isBody(rows[index]) && !rows[index].columns[0].empty()) {
        size_t label = index;  // The label's last line so far.
        for (size_t next = index + 1; next < rows.size() && isBody(rows[next]); ++next) {
          const FoundRow& row = rows[next];
          if (rows[label].baseline - row.baseline > kWidestCellPitch * std::max(rows[label].size, row.size)) break;
          if (row.columns[0].empty()) continue;
          // Code's lines in fixed pitch each stand alone.
          if (!GoesOn(rows[label].columns[0], row.columns[0]) || text_[row.columns[0].front()].monospace) break;
          label = next;
          end = next + 1;
        }
      }
      for (size_t column = 1; end > index + 1 && column < rows[index].columns.size(); ++column) {
        const auto holding =
            std::count_if(rows.begin() + static_cast<ptrdiff_t>(index), rows.begin() + static_cast<ptrdiff_t>(end),
                          [&](const FoundRow& row) { return !row.columns[column].empty(); });
        if (holding > 1) end = index + 1;
      }
      FoundRow row = std::move(rows[index]);
      for (size_t line = index + 1; line < end; ++line) {
        for (size_t column = 0; column < row.columns.size(); ++column)
          row.columns[column].insert(row.columns[column].end(), rows[line].columns[column].begin(),
                                     rows[line].columns[column].end());
        row.bottom = rows[line].bottom;
        row.baseline = rows[line].baseline;
      }
      joined.push_back(std::move(row));
      index = end;
    }
    rows = std::move(joined);
  }

  /// Of each column, where it stands across the page, as its cells of one column are cut.
  static std::vector<Interval> ColumnsOf(const FoundTable& table) {
    std::vector<Interval> columns(table.columnCount, {table.box.x0, table.box.x1});
    for (const FoundCell& cell : table.cells) {
      if (cell.colSpan == 1) columns[cell.column] = {cell.box.x0, cell.box.x1};
    }
    return columns;
  }

  /// The table of the rows, whose fragments of the text `held` gets.
  FoundTable Made(const std::vector<FoundRow>& rows, const std::vector<Interval>& columns, int32_t headerRows,
                  std::vector<size_t>& held) const {
    FoundTable table{.rowCount = static_cast<int32_t>(rows.size()),
                     .columnCount = static_cast<int32_t>(columns.size()),
                     .headerRows = headerRows};
    held.clear();
    std::optional<Rect> box;
    std::vector<Fragment> text;
    for (size_t index = 0; index < rows.size(); ++index) {
      const FoundRow& row = rows[index];
      const auto addCell = [&](int32_t column, int32_t count, const std::vector<size_t>& fragments) {
        const FoundCell cell{.row = static_cast<int32_t>(index),
                             .column = column,
                             .colSpan = count,
                             .box = {columns[column].left, row.bottom, columns[column + count - 1].right, row.top},
                             .leadsOn = !fragments.empty() && leaders_[fragments.back()]};
        text.clear();
        for (const size_t fragment : fragments) {
          if (!leaders_[fragment]) text.push_back(text_[fragment]);
        }
        held.insert(held.end(), fragments.begin(), fragments.end());
        Extend(box, cell.box);
        table.AddCell(cell, text);
      };
      if (row.across) {
        addCell(0, static_cast<int32_t>(columns.size()), row.columns.front());
        continue;
      }
      if (!row.header) {
        for (size_t column = 0; column < columns.size(); ++column)
          addCell(static_cast<int32_t>(column), 1, row.columns[column]);
        continue;
      }
      int32_t column = 0;
      for (const auto& [from, count] : row.spans) {
        for (; column < from; ++column) addCell(column, 1, {});
        std::vector<size_t> fragments;
        for (int32_t covered = from; covered < from + count; ++covered)
          fragments.insert(fragments.end(), row.columns[covered].begin(), row.columns[covered].end());
        addCell(from, count, fragments);
        column = from + count;
      }
      for (; column < std::ssize(columns); ++column) addCell(column, 1, {});
    }
    table.box = box.value_or(Rect{});
    return table;
  }

  /// Keeps the tables among whose text nothing is drawn but rules and boxes, as among a chart's labels shapes are, and
  /// gives each the rules and boxes within it and just above and below it, and a frame around it.
  void KeepThoseOfText(const Rect& visible, Scope scope, std::vector<FoundTable>& tables, std::vector<bool>& taken) {
    if (tables.empty()) return;
    // The tables stand one under the other, from the top down.
    std::vector<bool> charts(tables.size());
    const auto tableAt = [&](double y) {
      return static_cast<size_t>(
          std::ranges::partition_point(tables, [&](const FoundTable& table) { return table.box.y0 > y; }) -
          tables.begin());
    };
    std::vector<double> ems;
    for (const FoundTable& table : tables) ems.push_back(EmOf(table));
    const std::vector<bool> inTable = InTables();
    std::vector<Point> outside;
    for (size_t index = 0; index < text_.size(); ++index) {
      const Rect box = Union(content_.BoxOf(content_.glyphs[text_[index].firstGlyph]),
                             content_.BoxOf(content_.glyphs[text_[index].endGlyph - 1]));
      if (!inTable[index]) outside.push_back({(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2});
    }
    const PointIndex others(std::move(outside));
    std::vector<std::vector<uint32_t>> rules(tables.size());
    std::vector<std::vector<uint32_t>> crossing(tables.size());
    for (uint32_t index = 0; index < content_.drawings.size(); ++index) {
      const Drawing& drawing = content_.drawings[index];
      if (drawing.white || taken[index] || !InScope(drawing.marking, scope) || !ContainsCentre(visible, drawing.box))
        continue;
      const Rect& box = drawing.box;
      const bool ruled = drawing.kind == Drawing::Kind::kPath && (drawing.rectilinear || drawing.rounded);
      // The table that it stands in or above, and the one above it.
      const size_t at = tableAt((box.y0 + box.y1) / 2);
      for (size_t candidate = at > 0 ? at - 1 : at; candidate <= at && candidate < tables.size(); ++candidate) {
        const Rect& table = tables[candidate].box;
        const double reach = kFarthestRule * ems[candidate];
        // Rules and boxes within its reach, and a frame around it, are the table's.
        const bool within = Union(Grown(table, reach), box) == Grown(table, reach);
        const bool around = drawing.closed && Union(table, box) == box && !others.AnyWithin(box);
        if (ruled && (within || around)) {
          rules[candidate].push_back(index);
        } else if (!ruled && ContainsCentre(table, box) && Union(table, box) != box) {
          // A picture that holds the whole table stands behind it, not among its text.
          charts[candidate] = true;
        }
        if (ruled && Intersection(table, box).Width() > 0 && Intersection(table, box).Height() >= 0)
          crossing[candidate].push_back(index);
      }
    }
    std::vector<size_t> kept;
    for (size_t index = 0; index < tables.size(); ++index) {
      tables[index].drawings = std::move(rules[index]);
      if (tables[index].headerRows == 0)
        tables[index].headerRows = IsHeadedInBold(content_, tables[index]) ? 1 : HeaderRowsRuledOff(tables[index]);
      // The part of a table that goes on from the page before is headed as the table is, by the head it repeats.
      const bool repeatsHead = headBefore_ && RepeatsHead(content_, tables[index], *headBefore_);
      if (repeatsHead)
        tables[index].headerRows = std::max(tables[index].headerRows, static_cast<int32_t>(headBefore_->size()));
      const int32_t ruledOff = HeaderRowsRuledOff(tables[index]);
      TableMeasures measures = MeasuresOf(content_, tables[index], ruledOff > 0);
      measures.namesInMargin = StandsInMargin(index, tables[index]);
      measures.repeatsHead = repeatsHead;
      if (const std::optional<std::string_view> reason =
              LeftAsTextBecause(tables[index], measures, charts[index], crossing[index])) {
        NoteLeftAsText(tables[index].box, std::string(*reason) + " (" + measures.Summary() + ")");
        continue;
      }
      for (const uint32_t drawing : tables[index].drawings) taken[drawing] = true;
      kept.push_back(index);
    }
    KeepOnly(kept, tables);
  }

  /// Why a candidate stays text, if it does: the one place where a table among text is decided, the same for every
  /// producer. It is no table where shapes or lines are drawn among its text, as among the labels of a chart or a
  /// diagram, or where it lacks what tables share (`TableMeasures`). The pages that end the entries of contents and
  /// of an index locate its rows, and relate no values; lines that fill a column relate nothing under no head; names
  /// set alike, each once, are a list; a column of code's lines or of a drawing's strokes holds no values; lines that
  /// read as running text's are none, whatever else they have.
  std::optional<std::string_view> LeftAsTextBecause(const FoundTable& table, const TableMeasures& measures, bool chart,
                                                    const std::vector<uint32_t>& crossing) const {
    if (chart) return "shapes are drawn among its text, as among a chart's labels";
    if (AreDrawnThrough(table, crossing)) return "lines run through its text, as through a diagram's labels";
    if (!measures.HasWhatTablesShare())
      return measures.ReadsAsRunningText() ? "its lines read as running text's" : "it lacks what tables share";
    return std::nullopt;
  }

  /// Keeps the tables at the positions `kept`, in their order, with the fragments that each holds.
  void KeepOnly(const std::vector<size_t>& kept, std::vector<FoundTable>& tables) {
    for (size_t at = 0; at < kept.size(); ++at) {
      if (kept[at] == at) continue;
      tables[at] = std::move(tables[kept[at]]);
      holds_[at] = std::move(holds_[kept[at]]);
    }
    tables.resize(kept.size());
    holds_.resize(kept.size());
  }

  /// That of the text of its first cell that has any.
  static double EmOf(const FoundTable& table) { return table.text.empty() ? 1 : table.text.front().size; }

  /// Whether a line among the drawings, or an edge of a box that holds no text, runs through the text of a cell, as
  /// the lines of a diagram run among its labels and the rules of a table do not.
  bool AreDrawnThrough(const FoundTable& table, const std::vector<uint32_t>& drawings) const {
    // Level lines that meet an upright one at an end are the edges of a box drawn line by line.
    std::vector<Rect> uprights;
    for (const uint32_t index : drawings) {
      const Rect& box = content_.drawings[index].box;
      if (box.Width() <= kThickestLine && box.Height() > box.Width()) uprights.push_back(box);
    }
    std::ranges::sort(uprights, {}, &Rect::x0);
    const auto meetsUpright = [&](double x, double y) {
      for (auto upright = std::ranges::lower_bound(uprights, x - 2 * kThickestLine, {}, &Rect::x0);
           upright != uprights.end() && upright->x0 <= x + kThickestLine; ++upright) {
        if (upright->x1 >= x - kThickestLine && y >= upright->y0 - kThickestLine && y <= upright->y1 + kThickestLine)
          return true;
      }
      return false;
    };
    // A stroke that the text draws as one of its characters is none of the lines through it.
    const DrawnCharacters characters(content_, table.text);
    std::vector<Rect> lines;
    std::vector<Rect> ends;  ///< Of the level lines.
    std::vector<Rect> edges;
    for (const uint32_t index : drawings) {
      const Drawing& drawing = content_.drawings[index];
      const Rect& box = drawing.box;
      const double y = (box.y0 + box.y1) / 2;
      const bool level = box.Height() <= kThickestLine && box.Width() > box.Height();
      if (level && characters.Holds(box)) continue;
      if (level && (meetsUpright(box.x0, y) || meetsUpright(box.x1, y))) {
        edges.push_back(box);
      } else if (std::min(box.Width(), box.Height()) <= kThickestLine) {
        lines.push_back(box);
        // Each end as a stroke as high as the line is thick, so that it runs through what it ends in.
        if (level) {
          const double half = std::max(box.Height(), kThinnestStroke) / 2;
          ends.insert(ends.end(), {{box.x0, y - half, box.x0, y + half}, {box.x1, y - half, box.x1, y + half}});
        }
      } else if (!drawing.filled) {
        edges.insert(edges.end(), {{box.x0, box.y0, box.x1, box.y0},
                                   {box.x0, box.y1, box.x1, box.y1},
                                   {box.x0, box.y0, box.x0, box.y1},
                                   {box.x1, box.y0, box.x1, box.y1}});
      }
    }
    // A line through a word crosses the body of its letters, from the baseline to the height of a lowercase letter:
    // an underline, a rule under a baseline and one over a total touch only the descenders or the ascenders, across
    // the whole of the text; one that ends within it marks a word of it, as an index marks its pages. The edges of a
    // box that holds no text frame what stands beside the table's text, as a diagram's boxes do.
    std::vector<Rect> text;
    std::vector<Rect> bodies;
    std::vector<Rect> words;
    for (const Fragment& fragment : table.text) {
      const Rect& box = fragment.box;
      text.push_back(box);
      bodies.push_back(
          {box.x0, fragment.baseline, box.x1, std::min(box.y1, fragment.baseline + kLetterBody * fragment.size)});
      const double edge = std::min(kLetterBody * fragment.size, box.Width() / 4);
      words.push_back({box.x0 + edge, box.y0, box.x1 - edge, box.y1});
    }
    return AnyOverlap(lines, bodies) || AnyOverlap(ends, words) || AnyOverlap(edges, text);
  }

  /// The rows above a level rule across the table, as one that sets off its header, where no such rule parts the rows
  /// below it.
  int32_t HeaderRowsRuledOff(const FoundTable& table) const {
    std::vector<double> tops(table.rowCount, table.box.y0);
    std::vector<double> bottoms(table.rowCount, table.box.y1);
    for (const FoundCell& cell : table.cells) {
      tops[cell.row] = std::max(tops[cell.row], cell.box.y1);
      bottoms[cell.row] = std::min(bottoms[cell.row], cell.box.y0);
    }
    std::vector<bool> ruledBelow(table.rowCount);
    const std::vector<const TextLine*> characterRules = CharacterRulesOf(table);
    std::vector<Rect> rules;
    rules.reserve(table.drawings.size() + characterRules.size());
    for (const uint32_t index : table.drawings) rules.push_back(content_.drawings[index].box);
    for (const TextLine* rule : characterRules) rules.push_back(BoxOf(*rule));
    for (const Rect& box : rules) {
      if (box.Height() > box.Width() || box.Width() < kFilledShare * table.box.Width()) continue;
      const double y = (box.y0 + box.y1) / 2;
      for (int32_t row = 0; row + 1 < table.rowCount; ++row) {
        if (y <= bottoms[row] && y >= tops[row + 1]) ruledBelow[row] = true;
      }
    }
    const auto first = std::ranges::find(ruledBelow, true);
    if (first == ruledBelow.end() || first - ruledBelow.begin() >= static_cast<ptrdiff_t>(kMostHeaderLines) ||
        std::find(first + 1, ruledBelow.end(), true) != ruledBelow.end())
      return 0;
    return static_cast<int32_t>(first - ruledBelow.begin()) + 1;
  }

  /// The rules set in characters within a line of the table's rows, above, between or below them.
  std::vector<const TextLine*> CharacterRulesOf(const FoundTable& table) const {
    std::vector<const TextLine*> rules;
    const double reach = kFarthestRule * EmOf(table);
    for (const TextLine& rule : characterRules_) {
      const Rect box = BoxOf(rule);
      if (box.x1 > table.box.x0 && box.x0 < table.box.x1 &&
          Union(Grown(table.box, reach), box) == Grown(table.box, reach))
        rules.push_back(&rule);
    }
    return rules;
  }

  Rect BoxOf(const TextLine& line) const {
    std::optional<Rect> box;
    for (const size_t index : line.fragments) Extend(box, text_[index].box);
    return box.value_or(Rect{});
  }

  /// Of the fragments of the text, those that the tables hold.
  std::vector<bool> InTables() const {
    std::vector<bool> inTable(text_.size());
    for (const std::vector<size_t>& held : holds_) {
      for (const size_t index : held) inTable[index] = true;
    }
    return inTable;
  }

  /// Moves the tables' text out of the page's, and makes the fragments that were cut and that no table took whole
  /// again.
  void TakeText(const std::vector<FoundTable>& tables, std::vector<Fragment>& tablesText) {
    std::vector<bool> inTable = InTables();
    for (const FoundTable& table : tables) {
      for (const TextLine* rule : CharacterRulesOf(table)) {
        for (const size_t index : rule->fragments) inTable[index] = true;
      }
    }
    std::vector<bool> cutForTable(whole_.size());
    for (size_t index = 0; index < text_.size(); ++index)
      cutForTable[origins_[index]] = cutForTable[origins_[index]] || inTable[index];
    std::vector<Fragment> remaining;
    for (size_t index = 0; index < text_.size(); ++index) {
      const size_t origin = origins_[index];
      if (cutForTable[origin]) {
        // The table's leaders and rules set in characters are in no cell.
        (inTable[index] || leaders_[index] ? tablesText : remaining).push_back(text_[index]);
      } else if (index == 0 || origins_[index - 1] != origin) {
        remaining.push_back(whole_[origin]);
      }
    }
    text_ = std::move(remaining);
  }

  const PageContent& content_;
  std::vector<Fragment>& text_;
  const std::optional<TableHead>& headBefore_;  ///< The head of the table that the page before ends in.
  std::vector<Fragment> whole_;                 ///< The page's text as it was given.
  std::vector<size_t> origins_;           ///< Of each fragment of `text_`, the one of `whole_` that it was cut from.
  std::vector<TextLine> lines_;           ///< From the top.
  std::vector<size_t> lineOf_;            ///< Of each fragment of `text_`, its line; `kNoFragment` for none.
  std::vector<bool> leaders_;             ///< Of each fragment of `text_`, whether it is leaders alone.
  std::vector<TextLine> characterRules_;  ///< The lines of rules set in characters, from the top.
  struct Upright {
    Rect box;  ///< On the page.
    size_t fragment = 0;
  };
  std::vector<Upright> upright_;  ///< The fragments whose text runs up or down the page, by the foot of their boxes.
  std::vector<bool> across_;      ///< Of each line, whether it is a label across the table whose rows it stands in.

  std::vector<bool> toppedByRule_;  ///< Of each line, whether a table's top rule parts it from the text above.
  /// The fragments of the text that the table last made holds, and those that each table holds, by their index.
  std::vector<size_t> held_;
  std::vector<std::vector<size_t>> holds_;
  size_t freeFrom_ = 0;  ///< The first line that no block found so far holds.
  /// Of the lines before each, and of those from each on.
  std::vector<TextEdge> edgesAbove_;
  std::vector<TextEdge> edgesBelow_;
};

}  // namespace

std::vector<FoundTable> FindTextTables(const PageContent& content, const Rect& visible, Scope scope,
                                       std::vector<Fragment>& text, std::vector<bool>& taken,
                                       std::vector<Fragment>& tablesText, const std::vector<Fragment>* across,
                                       const std::optional<TableHead>& headBefore) {
  return TextTableFinder(content, text, headBefore).Find(visible, scope, taken, tablesText, across);
}

}  // namespace host::tagwright
