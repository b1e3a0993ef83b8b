#include "host/pdf/content/typography.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "host/pdf/content/characters.h"
#include "host/pdf/content/text_flow.h"

namespace host {
namespace {

// Lengths are in ems.
constexpr double kLargestScriptSize = 0.87;
constexpr double kSmallestScriptSize = 0.45;
constexpr double kLeastShift = 0.07;
constexpr double kMostShift = 0.65;
constexpr double kScriptReach = 0.6;
constexpr double kHiddenBlankTolerance = 0.06;
constexpr double kLeastTracking = 0.1;
constexpr double kMostTracking = 0.8;

/// The baseline shift that `run` has by standing next to `neighbour`, or 0. `gap` lies between the two.
int32_t ShiftBeside(const PageContent& content, const TextRun& run, const TextRun& neighbour, double gap) {
  const double em = neighbour.style.size;
  if (!SameDirection(run.direction, neighbour.direction) || std::abs(gap) > kScriptReach * em) return 0;
  const double shift = content.glyphs[run.firstGlyph].baseline - content.glyphs[neighbour.firstGlyph].baseline;
  if (run.style.size == em && std::abs(shift) < kLeastShift * em) return neighbour.style.baselineShift;

  const bool smaller = run.style.size <= kLargestScriptSize * em && run.style.size >= kSmallestScriptSize * em;
  if (!smaller || std::abs(shift) <= kLeastShift * em || std::abs(shift) > kMostShift * em) return 0;
  return static_cast<int32_t>(std::copysign(std::max(std::round(std::abs(shift)), 1.0), shift));
}

void FindScripts(PageContent& content) {
  const auto shiftBy = [&](TextRun& run, const TextRun& neighbour, const TextRun& left, const TextRun& right) {
    const double gap = content.glyphs[right.firstGlyph].start - content.glyphs[left.endGlyph - 1].end;
    if (run.style.baselineShift == 0) run.style.baselineShift = ShiftBeside(content, run, neighbour, gap);
  };
  std::vector<TextRun>& runs = content.runs;
  for (size_t i = 1; i < runs.size(); ++i) shiftBy(runs[i], runs[i - 1], runs[i - 1], runs[i]);
  // A script may also open a line, as a note's number does.
  for (size_t i = runs.size(); i > 1; --i) shiftBy(runs[i - 2], runs[i - 1], runs[i - 2], runs[i - 1]);
}

void FindRightToLeftPunctuation(PageContent& content) {
  const auto has = [&](const TextRun& run, bool (*test)(char16_t)) {
    return std::any_of(content.glyphs.begin() + run.firstGlyph, content.glyphs.begin() + run.endGlyph,
                       [&](const Glyph& glyph) { return std::ranges::any_of(content.TextOf(glyph), test); });
  };
  if (std::ranges::none_of(content.text, IsRightToLeft)) return;
  std::vector<TextRun*> waiting;
  bool afterRightToLeft = false;
  for (TextRun& run : content.runs) {
    if (has(run, IsLetter)) {
      const bool rightToLeft = has(run, IsRightToLeft);
      for (TextRun* between : std::exchange(waiting, {})) between->amidRightToLeft = afterRightToLeft && rightToLeft;
      afterRightToLeft = rightToLeft;
    } else if (!has(run, IsDigit)) {
      waiting.push_back(&run);
    }
  }
}

/// When all letters of a run stand apart, their distance is no gap between words.
void CloseTracking(const PageContent& content, std::span<Glyph> glyphs, double em) {
  constexpr size_t kFewestGlyphs = 4;
  if (glyphs.size() < kFewestGlyphs) return;
  double tracking = kMostTracking * em;
  for (size_t i = 1; i < glyphs.size(); ++i) {
    tracking = std::min(tracking, glyphs[i].start - glyphs[i - 1].end);
    if (tracking < kLeastTracking * em) return;
  }
  const auto isLetter = [&](const Glyph& glyph) { return glyph.textLength > 0 && IsLetter(content.TextOf(glyph)[0]); };
  if (tracking >= kMostTracking * em || std::ranges::none_of(glyphs, isLetter)) return;

  // Kerning makes some distances larger than the least.
  for (size_t i = 1; i < glyphs.size(); ++i)
    glyphs[i - 1].end = std::min(glyphs[i - 1].end + 1.5 * tracking, glyphs[i].start);
}

/// Makes `first` stand for both, when one of the two is an accent and the other the letter under it.
void JoinAccent(PageContent& content, Glyph& first, Glyph& second) {
  const double overlap = std::min(first.end, second.end) - std::max(first.start, second.start);
  if (overlap <= std::min(first.end - first.start, second.end - second.start) / 2) return;
  if (first.textLength != 1 || second.textLength != 1) return;
  if (GapBetween(content.PlaceOf(first), content.PlaceOf(second)) == Gap::kLine) return;

  char16_t accent = content.TextOf(first)[0];
  char16_t letter = content.TextOf(second)[0];
  if (!CombiningFormOf(accent)) std::swap(accent, letter);
  const std::optional<char16_t> mark = CombiningFormOf(accent);
  if (!mark || !IsLetter(letter)) return;

  content.SetText(first, Composed(letter, *mark));
  second.textLength = 0;
  second.absorbed = true;
  first.start = second.start = std::min(first.start, second.start);
  first.end = second.end = std::max(first.end, second.end);
}

/// A space character that the next glyph is drawn over, when the same string moves back onto it, is only a place
/// where the line could have been broken. Text that is placed anew may start anywhere, and its space still parts words.
void DropHiddenBlank(PageContent& content, Glyph& blank, const Glyph& next) {
  const double tolerance = kHiddenBlankTolerance * content.RunOf(blank).style.size;
  const bool covered =
      std::abs(next.start - blank.start) < tolerance && std::abs(next.baseline - blank.baseline) < tolerance;
  if (!covered || next.opensShowing || !content.IsBlank(blank) || content.IsBlank(next)) return;
  blank.textLength = 0;
  blank.end = blank.start;
}

}  // namespace

void InferTypography(PageContent& content) {
  FindScripts(content);
  FindRightToLeftPunctuation(content);
  for (const TextRun& run : content.runs) {
    CloseTracking(content, std::span(content.glyphs).subspan(run.firstGlyph, run.endGlyph - run.firstGlyph),
                  run.style.size);
  }
  for (size_t i = 1; i < content.glyphs.size(); ++i) {
    DropHiddenBlank(content, content.glyphs[i - 1], content.glyphs[i]);
    JoinAccent(content, content.glyphs[i - 1], content.glyphs[i]);
  }
}

}  // namespace host
