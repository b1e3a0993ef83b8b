/*
 * Turns a caret's index in the whole text into a line and a place within it, and back, and ties
 * both to horizontal offsets in a font. `TextLength`, which leaves out a line's final LF, is the
 * measure behind these sums, so the conversions agree with each other. The offset functions build
 * on the index conversions and leave measuring within a line to the `EStr` calls.
 */
#include "reflow/content/text_layout/line_vector.h"

#include <algorithm>

#include "foundation/errors/guard.h"
#include "reflow/content/text_layout/estr_layout.h"

namespace {

bool EndsWith(const CEStr& line, char16_t character) {
  return !EStrIsNull(line.get()) && EStrCharAt(line.get(), EStrGetCharLen(line.get()) - 1) == character;
}

/// How many characters of the text stand in `line`.
int32_t TextLength(const CEStr& line) {
  return EStrIsNull(line.get()) ? 0 : EStrGetCharLen(line.get()) - (EndsWith(line, u'\n') ? 1 : 0);
}

int32_t LastCaret(const CEStr& line, bool stopBeforeCR) {
  return TextLength(line) - (stopBeforeCR && EndsWith(line, u'\r') ? 1 : 0);
}

int32_t LastLine(const miVector<CEStr>& lines) { return static_cast<int32_t>(lines.size()) - 1; }

}  // namespace

int32_t CEStrVectorCountLF(const miVector<CEStr>& lines, int32_t charCount) {
  int32_t count = 0;
  for (const CEStr& line : lines) {
    // A line counts only when it fits whole. For "ab\n" and "cd", a `charCount` of 2 gives 1 and a
    // `charCount` of 1 gives 0.
    if (TextLength(line) > charCount) break;
    charCount -= TextLength(line);
    if (EndsWith(line, u'\n')) ++count;
  }
  return count;
}

LineIndex CEStrVectorGetLineIndexFromIndex(const miVector<CEStr>& lines, int32_t index, CaretDensity density) {
  if (lines.empty()) return {};
  LineIndex place{.indexInLine = std::max(index, 0)};
  for (; place.line < LastLine(lines); ++place.line) {
    const CEStr& line = lines[place.line];
    // The index at the end of one line is also the start of the next. For "ab\n" and "cd", index 2
    // becomes {0, 2}, or {1, 0} with `kStartOfNextLine`.
    const bool keepsItsEnd = density != CaretDensity::kStartOfNextLine && !EndsWith(line, u'\r');
    const int32_t length = TextLength(line);
    if (place.indexInLine < length || (place.indexInLine == length && keepsItsEnd)) return place;
    place.indexInLine -= length;
  }
  return {place.line, std::min(place.indexInLine, TextLength(lines.back()))};
}

int32_t CEStrVectorGetIndexFromLineIndex(const miVector<CEStr>& lines, LineIndex place, bool stopBeforeCR) {
  int32_t index = 0;
  for (int32_t number = 0; number <= std::min(place.line, LastLine(lines)); ++number) {
    const CEStr& line = lines[number];
    // Lines before the place count in full, and its own only up to the caret. A line number past
    // the last therefore gives the end of the text, and a negative one gives 0.
    index += number < place.line ? TextLength(line) : std::clamp(place.indexInLine, 0, LastCaret(line, stopBeforeCR));
  }
  return index;
}

int32_t CEStrVectorGetIndexFromOffset(const miVector<CEStr>& lines, PDFont font, int32_t line, KSFixed* offset,
                                      KSFixed* width, bool stopBeforeCR) {
  if (lines.empty()) return -1;
  line = std::clamp(line, 0, LastLine(lines));
  ConstEStr text = lines[line].get();
  const int32_t indexInLine = EStrGetIndexFromOffset(text, font, offset, width);
  if (indexInLine < 0) return -1;
  const int32_t lastCaret = LastCaret(lines[line], stopBeforeCR);
  // The call below pulls the index back to `lastCaret`, so the offset has to move with it.
  if (indexInLine > lastCaret) *offset = EStrGetOffsetFromIndex(text, font, lastCaret, nullptr, true);
  return CEStrVectorGetIndexFromLineIndex(lines, {line, indexInLine}, stopBeforeCR);
}

KSFixed CEStrVectorGetOffsetFromIndex(const miVector<CEStr>& lines, PDFont font, int32_t index, CaretDensity density,
                                      int32_t* line, KSFixed* width, bool withBlanks) {
  const LineIndex place = CEStrVectorGetLineIndexFromIndex(lines, index, density);
  if (line != nullptr) *line = place.line;
  ConstEStr text = lines.empty() ? nullptr : lines[place.line].get();
  return EStrGetOffsetFromIndex(text, font, place.indexInLine, width, withBlanks);
}

void CEStrVectorSetUCSBytesWithSize(miVector<CEStr>& lines, int32_t line, const char* units, int32_t byteCount) {
  if (line < 0) miRaise(kErrBadParameter);
  CEStr text;
  // Filled before the vector grows, so that an error raised here leaves `lines` as it was.
  EStrSetUCSBytesWithSize(text.get(), units, byteCount);
  if (line > LastLine(lines)) lines.resize(static_cast<size_t>(line) + 1);
  lines[line] = std::move(text);
}
