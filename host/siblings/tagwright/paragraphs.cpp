#include "host/siblings/tagwright/paragraphs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "host/pdf/content/characters.h"
#include "host/siblings/tagwright/broken_words.h"
#include "host/siblings/tagwright/lines.h"
#include "host/siblings/tagwright/page_numbers.h"
#include "host/siblings/tagwright/tables.h"

namespace host::tagwright {
namespace {

// In ems.
constexpr double kUsualPitch = 1.2;
constexpr double kWidestPitch = 2.6;
constexpr double kWordGap = 0.5;
constexpr double kLeastIndent = 0.6;
constexpr double kMostIndent = 5;
constexpr double kNarrowestMeasure = 8;
constexpr double kMostSpaceBefore = 2;

/// The edges between which lines were set.
struct Measure {
  double left = 0;
  double right = 0;

  double Width() const { return right - left; }
  double IndentOf(const Line& line) const { return line.rightToLeft ? right - line.right : line.left - left; }
  double RoomAfter(const Line& line) const { return line.rightToLeft ? line.left - left : right - line.right; }
  bool Centres(const Line& line) const {
    return std::abs((line.left - left) - (right - line.right)) < kWordGap * line.size;
  }
};

Measure MeasureOf(std::span<const Line> lines) {
  return {std::ranges::min_element(lines, {}, &Line::left)->left,
          std::ranges::max_element(lines, {}, &Line::right)->right};
}

double PitchBetween(const Line& upper, const Line& lower) { return (upper.baseline - lower.baseline) / lower.size; }

/// The distance of the baselines within a paragraph, in ems. Most lines of a page follow at that distance.
double PitchOf(const std::vector<std::vector<Line>>& columns) {
  std::vector<double> pitches;
  for (const std::vector<Line>& lines : columns) {
    for (size_t i = 1; i < lines.size(); ++i) {
      const double pitch = PitchBetween(lines[i - 1], lines[i]);
      const bool running =
          !lines[i].tabular && !lines[i - 1].EndsSentence() && SameSize(lines[i - 1].size, lines[i].size);
      if (running && pitch > 0.8 && pitch < kWidestPitch) pitches.push_back(pitch);
    }
  }
  if (pitches.empty()) return kUsualPitch;
  std::ranges::sort(pitches);
  return std::max(pitches[pitches.size() / 3], 1.0);
}

/// Where all is monospaced, that does not tell a listing from prose.
void ForgetCodeOnTypewrittenPage(std::vector<std::vector<Line>>& columns) {
  const auto isAllCode = [](const std::vector<Line>& lines) { return std::ranges::all_of(lines, &Line::code); };
  if (!std::ranges::all_of(columns, isAllCode)) return;
  for (std::vector<Line>& lines : columns) {
    for (Line& line : lines) line.code = false;
  }
}

/// Whether the two lines look as if one paragraph could hold them.
bool AreStacked(const Line& upper, const Line& lower, double usualPitch) {
  const double pitch = PitchBetween(upper, lower);
  // A formula in a line pushes the next one down a little.
  const double leeway = upper.EndsSentence() ? 1.15 : 1.35;
  const bool overlap = upper.left < lower.right && lower.left < upper.right;
  return SameSize(upper.size, lower.size) && overlap && pitch > 0 &&
         pitch <= std::max(usualPitch, kUsualPitch) * leeway;
}

/// Whether `line` ended although a word of this width had room in it.
bool EndsEarly(const Line& line, double wordWidth, const Measure& measure) {
  if (line.EndsInBrokenWord()) return false;
  if (measure.Width() < kNarrowestMeasure * line.size) return true;
  return measure.RoomAfter(line) > wordWidth + kWordGap * line.size;
}

/// Whether `next` begins a new paragraph after the lines `before` it.
bool BeginsParagraph(std::span<const Line> before, const Line& next, const Measure& measure) {
  const Line& last = before.back();
  if (next.StartsWithBullet() || EndsEarly(last, next.firstWordWidth, measure)) return true;
  if (EndsInLeadersAndPageNumber(last.text) || (last.tabular && next.tabular) || (last.code && next.code)) return true;
  if (next.StartsWithNumbering() && (last.EndsSentence() || before[0].StartsWithNumbering())) return true;
  if (next.StartsMidSentence()) return false;
  if (last.bold != next.bold && (before[0].bold == last.bold)) return last.bold || last.EndsSentence();

  // The second line may stand either way from the first. After it, a step means a new first line.
  const double step = std::abs(measure.IndentOf(next) - measure.IndentOf(last));
  return before.size() > 1 && last.EndsSentence() && step > kLeastIndent * next.size;
}

/// Whether `line` begins at `edge`, within a quarter of an em: a glyph may stand a little apart from its edge.
bool BeginsAt(const Line& line, double edge, const Measure& measure) {
  constexpr double kSameEdge = 0.25;
  return std::abs(measure.IndentOf(line) - edge) <= kSameEdge * line.size;
}

/// For each of `lines`, whether it begins an item of a stretch of lines that hang: lines that begin at two edges, the
/// second further in, where a line at the first edge that had no room for the next one's first word went on at the
/// second as closely as the lines follow each other, none went on from the second at the first, and the stretch leaves
/// the first edge more than once. Each line at the first edge then begins anew, as the forms of a synopsis, the entries
/// of a bibliography and the items of a list do, even where the line before had no room for its first word; a picture
/// that text runs around leaves its lines further in only once.
std::vector<bool> HangingItems(std::span<const Line> lines, const Measure& measure) {
  constexpr double kSamePitch = 0.1;
  std::vector<bool> begins(lines.size());
  double closest = std::numeric_limits<double>::infinity();
  for (size_t at = 1; at < lines.size(); ++at) closest = std::min(closest, PitchBetween(lines[at - 1], lines[at]));
  size_t done = 0;  ///< The lines before this one belong to a stretch already looked at.
  for (size_t at = 1; at < lines.size(); ++at) {
    const Line& first = lines[at - 1];
    const double outer = measure.IndentOf(first);
    const double inner = measure.IndentOf(lines[at]);
    // A display set in after a line has space before it; the rest of an item follows as closely as lines do.
    const bool isSetApart = PitchBetween(first, lines[at]) > closest + kSamePitch;
    if (at <= done || inner - outer <= kLeastIndent * first.size || isSetApart ||
        EndsEarly(first, lines[at].firstWordWidth, measure))
      continue;
    const auto isInStretch = [&](const Line& line) {
      return BeginsAt(line, outer, measure) || BeginsAt(line, inner, measure);
    };
    size_t begin = at - 1;
    while (begin > done && isInStretch(lines[begin - 1])) --begin;
    size_t end = at + 1;
    while (end < lines.size() && isInStretch(lines[end])) ++end;
    done = end;

    size_t innerRuns = 0;
    bool wrapsOut = false;
    for (size_t line = begin + 1; line < end; ++line) {
      const bool wasIn = BeginsAt(lines[line - 1], inner, measure);
      const bool isIn = BeginsAt(lines[line], inner, measure);
      innerRuns += isIn && !wasIn;
      wrapsOut = wrapsOut || (wasIn && !isIn && !EndsEarly(lines[line - 1], lines[line].firstWordWidth, measure));
    }
    if (wrapsOut || innerRuns < 2) continue;
    for (size_t line = begin + 1; line < end; ++line) begins[line] = !BeginsAt(lines[line], inner, measure);
  }
  return begins;
}

class BlockBuilder {
 public:
  BlockBuilder(PageContent& content, double pitch, const Spellings& spellings, Layout& layout)
      : content_(content), pitch_(pitch), spellings_(spellings), layout_(layout), blocks_(layout.blocks) {}

  void AddColumn(std::span<const Line> lines) {
    column_ = MeasureOf(lines);
    above_ = nullptr;
    while (!lines.empty()) {
      size_t count = 1;
      while (count < lines.size() && AreStacked(lines[count - 1], lines[count], pitch_)) ++count;
      AddStack(lines.first(count));
      lines = lines.subspan(count);
    }
  }

  /// Ends the open paragraph, and adds the figures and tables that were met during it.
  void Close(std::span<const Fragment* const> morePlaced = {}) {
    placed_.insert(placed_.end(), morePlaced.begin(), morePlaced.end());
    for (const Fragment* placed : std::exchange(placed_, {})) {
      if (placed->figure != nullptr) {
        blocks_.push_back(*placed->figure);
      } else {
        LayOutTable(content_, *placed->table, layout_);
      }
    }
    last_ = nullptr;
  }

 private:
  /// A quotation has edges of its own, but a few short lines have not.
  void AddStack(std::span<const Line> lines) {
    const Measure own = MeasureOf(lines);
    const bool hasOwnEdges = own.Width() > (lines.size() > 2 ? 0.4 : 0.7) * column_.Width() && lines.size() > 1;
    const Measure measure = hasOwnEdges ? own : column_;
    const std::vector<bool> beginsItem = HangingItems(lines, measure);
    for (size_t begin = 0; begin < lines.size();) {
      size_t end = begin + 1;
      while (end < lines.size() && !beginsItem[end] &&
             !BeginsParagraph(lines.subspan(begin, end - begin), lines[end], measure))
        ++end;
      AddParagraph(lines.subspan(begin, end - begin), measure);
      begin = end;
    }
  }

  void AddParagraph(std::span<const Line> lines, const Measure& measure) {
    Block block = Describe(lines, measure);
    if (above_ == nullptr && last_ != nullptr && Continues(blocks_.back(), block)) {
      blocks_.back().endsMidSentence = block.endsMidSentence;
      placed_.insert(placed_.end(), lines[0].placedBefore.begin(), lines[0].placedBefore.end());
    } else {
      Close(lines[0].placedBefore);
      blocks_.push_back(std::move(block));
    }
    for (const Line& line : lines) {
      if (&line != lines.data()) placed_.insert(placed_.end(), line.placedBefore.begin(), line.placedBefore.end());
      AddLine(line);
    }
  }

  void AddLine(const Line& line) {
    if (last_ != nullptr && !line.text.empty() && IsLowercase(line.text[0]) && spellings_.IsAddedHyphen(*last_, line)) {
      Glyph& hyphen = content_.glyphs[last_->glyphs.back()];
      if (hyphen.textLength == 1 && IsHyphen(content_.TextOf(hyphen)[0])) content_.SetText(hyphen, {&kSoftHyphen, 1});
    }
    blocks_.back().glyphs.insert(blocks_.back().glyphs.end(), line.glyphs.begin(), line.glyphs.end());
    above_ = last_ = &line;
  }

  Block Describe(std::span<const Line> lines, const Measure& measure) const {
    constexpr double kLongWord = 6;
    const Line& first = lines.front();
    const Line& last = lines.back();
    const double em = first.size;

    Block block{.size = em, .startsMidSentence = first.StartsMidSentence() && !first.tabular};
    block.endsMidSentence = !last.EndsSentence() && !last.tabular && !EndsEarly(last, kLongWord * em, measure);
    const auto isCentred = [&](const Line& line) { return column_.Centres(line) && column_.IndentOf(line) > em; };
    block.centred = !first.tabular && std::ranges::all_of(lines, isCentred) && column_.IndentOf(last) > 2 * em;
    if (above_ != nullptr && first.placedBefore.empty()) {
      block.spaceBefore = std::clamp(PitchBetween(*above_, first) - pitch_, 0.0, kMostSpaceBefore) * em;
    }
    if (lines.size() > 1 && !block.centred) {
      const double indent = measure.IndentOf(first) - measure.IndentOf(lines[1]);
      if (indent > kLeastIndent * em && indent < kMostIndent * em) block.textIndent = indent;
    }
    return block;
  }

  PageContent& content_;
  double pitch_;
  const Spellings& spellings_;
  Layout& layout_;
  std::vector<Block>& blocks_;
  Measure column_;
  const Line* above_ = nullptr;          ///< The latest line of this column.
  const Line* last_ = nullptr;           ///< The latest line of the open paragraph, which is the last block.
  std::vector<const Fragment*> placed_;  ///< The figures and tables met in the open paragraph.
};

}  // namespace

void AppendBlocks(PageContent& content, const std::vector<Region>& regions, Layout& layout, WordBreaking breaking) {
  std::vector<std::vector<Line>> columns;
  std::vector<const Fragment*> placed;
  for (const Region& region : regions) {
    if (std::vector<Line> lines = LinesOf(content, region, placed); !lines.empty()) columns.push_back(std::move(lines));
  }

  ForgetCodeOnTypewrittenPage(columns);
  const Spellings spellings(columns, breaking);
  BlockBuilder builder(content, PitchOf(columns), spellings, layout);
  for (const std::vector<Line>& lines : columns) builder.AddColumn(lines);
  builder.Close(placed);
}

}  // namespace host::tagwright
