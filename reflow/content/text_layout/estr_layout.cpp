/*
 * Gives C callers the layout queries of `CStringTraverser` and `CWordFinder` as plain functions.
 * Nearly all go through `Traverse`, which builds a traverser for that one call, runs a query on it
 * and turns a missing traverser or a host error into the caller's failure value. No state outlives
 * a call. The searches for breaks and spaces need no font and pass null.
 */
#include "reflow/content/text_layout/estr_layout.h"

#include <utility>

#include "foundation/errors/guard.h"
#include "reflow/content/text_layout/string_traverser.h"
#include "reflow/content/text_layout/word_finder.h"

namespace {

constexpr int32_t kBytesPerUnit = sizeof(char16_t);

/// What `query` gives for a traverser of `s`, or `failure`.
template <typename Query>
int32_t Traverse(ConstEStr s, PDFont font, int32_t failure, const Query& query) {
  // Assigned only once `query` has returned, so a raise halfway still yields `failure`.
  int32_t result = failure;
  miTry([&] {
    if (const auto traverser = CStringTraverser::CreateStringTraverser(s, font)) result = query(*traverser);
  });
  return result;
}

}  // namespace

int32_t EStrFindNextBreak(ConstEStr s, int32_t index) {
  return Traverse(s, nullptr, 0, [&](const CStringTraverser& text) {
    const int32_t from = text.advanceN(index, 0);
    const int32_t next = text.findFirstBreakReverse(text.length(), from).value_or(text.length());
    // With `from` at 2, the break at 5 and one space there, the distance is (5 + 1 - 2) * 2 = 8
    // bytes.
    return (next + text.countContiguousSpaces(next) - from) * kBytesPerUnit;
  });
}

int32_t EStrFindPreviousBreak(ConstEStr s, int32_t index) {
  return Traverse(s, nullptr, 0, [&](const CStringTraverser& text) {
    const int32_t from = text.advanceN(index, 0);
    // A break behind the character just before `from` would be at `from` itself.
    const int32_t previous = text.findFirstBreak(CStringTraverser::kNoLineStart, from - 2).value_or(0);
    return (from - previous) * kBytesPerUnit;
  });
}

// The count is in UTF-16 units, not scaled to bytes like the two distances above.
int32_t EStrCountContiguousSpaces(ConstEStr s, int32_t index) {
  return Traverse(s, nullptr, 0, [&](const CStringTraverser& text) { return text.countContiguousSpaces(index); });
}

void EStrGetWordBreaks(ConstEStr s, PDFont font, miVector<int32_t>* breaks) {
  // After a raise the list is emptied, so that the caller never sees part of the breaks.
  if (breaks != nullptr && miTry([&] { CWordFinder(s, font).getWordBreaks(*breaks); }) != 0) breaks->clear();
}

KSFixed EStrMeasure(ConstEStr s, PDFont font, bool withBlanks) {
  return Traverse(s, font, kFixedMin, [&](const CStringTraverser& text) { return text.measure(withBlanks); });
}

int32_t EStrGetIndexFromOffset(ConstEStr s, PDFont font, KSFixed* offset, KSFixed* width) {
  if (offset == nullptr) return -1;
  // Takes the width when the caller wants none, since the traverser writes it through a reference.
  KSFixed unwanted = 0;
  return Traverse(s, font, -1, [&](const CStringTraverser& text) {
    return text.indexFromOffset(*offset, width != nullptr ? *width : unwanted);
  });
}

KSFixed EStrGetOffsetFromIndex(ConstEStr s, PDFont font, int32_t index, KSFixed* width, bool withBlanks) {
  // Starts at the failure value, so `width` reports -1.0 as well when there is no traverser to set
  // it.
  KSFixed own = -kFixedOne;
  const KSFixed offset = Traverse(
      s, font, -kFixedOne, [&](const CStringTraverser& text) { return text.offsetFromIndex(index, own, withBlanks); });
  if (width != nullptr) *width = own;
  return offset;
}

KSFixed EStrGetOffsetFromIndexToEnd(ConstEStr s, PDFont font, int32_t index, bool withBlanks) {
  return Traverse(s, font, -kFixedOne,
                  [&](const CStringTraverser& text) { return text.measureToEnd(index, withBlanks); });
}

int32_t EStrCountLines(ConstEStr s, PDFont font, KSFixed width, int32_t maxLines) {
  return Traverse(s, font, 0, [&](CStringTraverser& text) { return text.countLines(width, maxLines); });
}

int32_t EStrWrap(ConstEStr s, PDFont font, KSFixed width, miVector<CEStr>& lines, int32_t maxLines) {
  // `s` may be one of the old lines.
  miVector<CEStr> made;
  const int32_t count = Traverse(s, font, 0, [&](CStringTraverser& text) {
    miVector<UnitString> wrapped;
    const int32_t lineCount = text.wrap(wrapped, width, maxLines, nullptr);
    for (UnitString& line : wrapped) {
      // The last line is recognized by its address, not its text, so an equal line earlier on
      // still gets its LF.
      if (&line != &wrapped.back() && !line.ends_with(u'\r')) line += u'\n';
      EStrSetHostEndianUCSBytesWithSize(made.emplace_back().get(), line.c_str(),
                                        static_cast<int32_t>(line.size()) * kBytesPerUnit);
    }
    return lineCount;
  });
  // After a raise `count` is 0, which drops the lines made before it. The size of `lines` and the
  // returned count therefore agree.
  made.resize(count);
  lines = std::move(made);
  return count;
}
