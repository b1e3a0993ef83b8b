/*
 * Holds a string as UTF-16 units and answers questions about widths, offsets and breaks by adding
 * up single characters. Wrapping repeats one cycle: `fillLine` adds widths until a line is full,
 * `breakBefore` moves its end to a permitted break, and the monitor may refuse the result before
 * it is stored. Character classes from `getCClass` steer all of this, and a subclass can change
 * them, the widths and the line ends through the virtual methods.
 */
#include "reflow/content/text_layout/string_traverser.h"

#include <algorithm>

#include "foundation/byte_reader.h"
#include "foundation/errors/guard.h"
#include "foundation/text/cestr.h"
#include "reflow/content/geometry/fixed_math.h"

std::unique_ptr<CStringTraverser> CStringTraverser::CreateStringTraverser(ConstEStr s, PDFont font) {
  // `std::make_unique` could not reach the protected constructor.
  return std::unique_ptr<CStringTraverser>(s != nullptr ? new CStringTraverser(s, font) : nullptr);
}

CStringTraverser::CStringTraverser(ConstEStr s, PDFont font) {
  // Converted first, so that positions mean UTF-16 units whatever the encoding of `s`.
  const CEStr unicode(s, kESEUnicode);
  for (int32_t i = 0, count = EStrGetCharLen(unicode.get()); i < count; ++i) units_ += EStrCharAt(unicode.get(), i);
  // A failure here leaves `widths_` null, and `getWidth` then falls back to 1.
  if (font != nullptr) miTry([&] { widths_.reset(PDFontAcquireWidths(font)); });
  converter_.setFont(font);
}

void CStringTraverser::WidthsDeleter::operator()(PDFontWidthsRec* widths) const noexcept {
  miIgnoreErrors([&] { widths->release(widths); });
}

// Takes 64 bits so that the sum in `advanceN` cannot overflow before it is clamped.
int32_t CStringTraverser::clamped(int64_t position) const {
  return static_cast<int32_t>(std::clamp<int64_t>(position, 0, length()));
}

int32_t CStringTraverser::advanceN(int32_t position, int32_t count) const { return clamped(int64_t{position} + count); }

CClass CStringTraverser::getCClass(int32_t position) const {
  if (position < 0 || position >= length()) return CClass::kNone;
  return CharClassFromUCS(units_[position], converter_.isJapanese());
}

KSFixed CStringTraverser::getWidth(int32_t position) const {
  if (position < 0 || position >= length()) return 0;
  KSFixed width = kFixedOne;
  if (!widths_) return width;
  // A character that the font's encoding lacks, or whose measuring fails, keeps the width of 1.
  if (const std::optional<miString> code = converter_.toFontEncoding(converter_.remapCJK(units_[position]))) {
    miTry([&] { width = widths_->measure(widths_.get(), ByteReader(*code).Unsigned(code->size())); });
  }
  return width;
}

bool CStringTraverser::isBlank(int32_t position) const {
  constexpr CClass kBlanks[] = {CClass::kSpace, CClass::kCR, CClass::kLF, CClass::kBK, CClass::kCM};
  return std::ranges::count(kBlanks, getCClass(position)) > 0;
}

int32_t CStringTraverser::withoutBlanks(int32_t start, int32_t end) const {
  while (end > start && isBlank(end - 1)) --end;
  return end;
}

KSFixed CStringTraverser::measureToEnd(int32_t index, bool withBlanks) const {
  const int32_t start = clamped(index);
  const int32_t end = withBlanks ? length() : withoutBlanks(start, length());
  KSFixed sum = 0;
  for (int32_t i = start; i < end; ++i) sum = FixedAdd(sum, getWidth(i));
  return sum;
}

// Shared by `offsetFromIndex` and `indexFromOffset`, so that both place characters alike.
// `measureToEnd` uses `getWidth` instead, so there a line feed inside the range does count.
KSFixed CStringTraverser::offsetWidth(int32_t position) const {
  return getCClass(position) == CClass::kLF ? 0 : getWidth(position);
}

KSFixed CStringTraverser::offsetFromIndex(int32_t index, KSFixed& width, bool withBlanks) const {
  index = clamped(index);
  width = getWidth(index);
  const int32_t end = withBlanks ? index : withoutBlanks(0, index);
  KSFixed offset = 0;
  for (int32_t i = 0; i < end; ++i) offset = FixedAdd(offset, offsetWidth(i));
  return offset;
}

int32_t CStringTraverser::indexFromOffset(KSFixed& offset, KSFixed& width) const {
  KSFixed left = 0;
  int32_t index = 0;
  for (; index < length(); ++index) {
    const KSFixed own = offsetWidth(index);
    // With characters 10 wide, an offset of 14 stays at index 1, whose middle is at 15, and moves
    // to 10. An offset of 15 goes on to index 2.
    if (FixedAdd(left, own / 2) > offset) break;
    left = FixedAdd(left, own);
  }
  offset = left;
  width = getWidth(index);
  return index;
}

bool CStringTraverser::canBreak(int32_t start, int32_t end, int32_t& before, int32_t& after) const {
  // Noted before `before` moves off the spaces. At either end of the line there is no pair of
  // characters to judge, and this alone decides.
  const bool isAtSpace = isSpace(before);
  after = advance(before);
  while (before > start && isSpace(before)) --before;
  while (after < end && isSpace(after)) ++after;
  if (before <= start || after >= end) return isAtSpace;
  return IsBreakOpportunity(getCClass(before), getCClass(after), after - before > 1);
}

std::optional<int32_t> CStringTraverser::findFirstBreak(int32_t limit, int32_t from) const {
  int32_t after = 0;
  for (int32_t before = std::min(from, length() - 1); before >= std::max(limit, 0); --before) {
    // `canBreak` has moved `before` back over the spaces, so the result is the end of the text in
    // front of them, and the loop does not try them again. In "ab  cd", starting from 3, a break
    // found there is reported as 2.
    if (canBreak(limit, length(), before, after)) return before + 1;
  }
  return std::nullopt;
}

std::optional<int32_t> CStringTraverser::findFirstBreakReverse(int32_t limit, int32_t from) const {
  const int32_t end = clamped(limit);
  int32_t after = 0;
  // `after` is already past the spaces, so each gap is tried once.
  for (int32_t before = clamped(from); before < end; before = after) {
    if (canBreak(kNoLineStart, end, before, after)) return before + 1;
  }
  return std::nullopt;
}

int32_t CStringTraverser::countContiguousSpaces(int32_t index) const {
  const int32_t start = clamped(index);
  int32_t end = start;
  while (isSpace(end)) ++end;
  return end - start;
}

int32_t CStringTraverser::countContiguousSpacesReverse(int32_t index) const {
  const int32_t end = clamped(index);
  int32_t start = end;
  while (isSpace(start - 1)) --start;
  return end - start;
}

int32_t CStringTraverser::wrapWithPtr(miVector<UnitString>* lines, KSFixed width, int32_t startIndex, int32_t maxLines,
                                      WrapMonitor* monitor) {
  int32_t start = clamped(startIndex);
  int32_t count = 0;
  // The body runs at least once, so an empty text still makes one line. As `count` is at least 1
  // when compared, a `maxLines` of 0 never stops the loop.
  do {
    const Line line = fillLine(start, width);
    // Only an empty text gives an empty line, and it cannot be refused.
    if (monitor != nullptr && !monitor->acceptLine(start, line.end, count) && line.end > start) {
      reportRefusal(*monitor, line, count);
      return count;
    }
    if (monitor != nullptr && line.end > start) monitor->lineMade(start, line.end, count);
    if (lines != nullptr) lines->push_back(units_.substr(start, line.end - start));
    setLineBreak(line.end);
    start = line.end;
    ++count;
  } while (start < length() && count != maxLines);
  // Also reached when `maxLines` ended the wrap with text left over.
  if (monitor != nullptr) monitor->finished(count);
  return count;
}

CStringTraverser::Line CStringTraverser::fillLine(int32_t start, KSFixed width) const {
  KSFixed used = 0;
  for (int32_t i = start; i < length(); ++i) {
    // The line end belongs to the line it closes. This test comes before the one for blanks, which
    // would otherwise pass over a CR.
    if (isLineBreak(i)) return {i + 1, LineEnding::kReturn};
    if (isBlank(i) && !isSpace(i)) continue;
    used = FixedAdd(used, getWidth(i));
    // Spaces hang over the edge.
    if (used > width && !isSpace(i)) return {breakBefore(start, i), LineEnding::kWidth};
  }
  return {length(), LineEnding::kEndOfText};
}

/// The end of the line from `start` on which the character at `overflow` finds no room.
int32_t CStringTraverser::breakBefore(int32_t start, int32_t overflow) const {
  // Without a break the line is cut at the overflowing character, but it keeps at least one, or
  // the wrap would never advance. For "abc de", a break at 3 then takes in the space and the line
  // ends at 4. Blanks are taken in this way until a line end has been passed.
  int32_t end = findFirstBreak(start, overflow - 1).value_or(std::max(overflow, start + 1));
  // A surrogate pair must not be split. The cut moves in front of it, or behind it when the pair
  // begins the line.
  if (getCClass(end - 1) == CClass::kHighSurrogate && getCClass(end) == CClass::kLowSurrogate) {
    end += end - 1 > start ? -1 : 1;
  }
  while (isBlank(end) && !isLineBreak(end - 1)) ++end;
  return end;
}

void CStringTraverser::reportRefusal(WrapMonitor& monitor, Line line, int32_t lineCount) const {
  // When the refused line reaches the end of the text without being cut at the width, the monitor
  // gets neither `stopped` nor `finished`.
  if (line.ending == LineEnding::kWidth) {
    monitor.stopped(advance(line.end), lineCount);
  } else if (line.end < length()) {
    monitor.stopped(line.end, lineCount);
  }
}
