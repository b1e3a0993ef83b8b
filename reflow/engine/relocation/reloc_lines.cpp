// Builds words into lines, and moves down the column.
#include <algorithm>
#include <utility>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/context/context_rec.h"

namespace {

/// What must be left of the range of 16.16, below the content, for the page's bottom margin.
constexpr KSFixed kHeightReserve = 100 * kFixedOne;

}  // namespace

void RelocRec::Advance(WideFixed width, bool isSpace) {
  AdvanceNoInk(width);
  if (!isSpace) flow.word.inkWidth = flow.word.width;
}

void RelocRec::AdvanceNoInk(WideFixed width) {
  flow.runningX += width;
  flow.word.width += width;
}

// A column of 360 with indents of 20 and 10 and a text indent of 15 leaves 315 on the first line
// and 330 after it.
WideFixed RelocRec::GetAvailableWidth(const LayoutStyleRec& style) const {
  WideFixed taken = WideFixed{style.startIndent} + style.endIndent;
  if (flow.paragraph.onFirstLine) taken += style.textIndent;
  if (dropCap && IsBesideDropCap()) taken += WideFixed{dropCap->width} + dropCap->indent;
  return RectWidth(column) - taken;
}

Room RelocRec::EnsureRoom(int32_t index, WideFixed width) {
  const auto available = [&] { return GetAvailableWidth(flow.paragraph.style); };
  // The available width is worked out anew after each settled line, since that ends the first
  // line's indent and may bring the column below the drop cap.
  const auto fits = [&] { return flow.line.width + flow.word.width + width <= available(); };
  if (saved_ || fits()) return Room::kFits;
  if (flow.line.width > 0) {
    // The word stays behind. With 100 available, a line of 70, a word of 25 and a character of 10
    // make 105, so the line is placed without the word, and 35 fit on the next.
    SettleLine(index, available(), flow.line.inkWidth);
    if (fits()) return Room::kNewLine;
  }
  if (flow.word.width <= 0) return Room::kNone;
  IntoThru();
  SettleLine(index, available(), flow.line.inkWidth);
  return fits() ? Room::kWordCut : Room::kNone;
}

void RelocRec::IntoThru() {
  if (flow.word.width == 0) return;
  // Inside a line the word just goes on from the one before it.
  if (flow.line.width == 0 && flow.wordStart) typesetQ_.Add(*flow.wordStart);
  flow.wordStart.reset();
  // The word joins the line behind the hyphen, so the line no longer ends there.
  DropHyphen();
  PastIntoThru();
  flow.word.Erase();
}

void RelocRec::PastIntoThru() {
  // A word of spaces alone leaves the line's ink width where it was.
  if (flow.word.inkWidth != 0) flow.line.inkWidth = flow.line.width + flow.word.inkWidth;
  flow.line.width += flow.word.width;
  flow.line.AccumulateHeight(flow.word.height, flow.word.ascent, flow.word.descent);
}

void RelocRec::DropHyphen() {
  if (const std::optional<PendingHyphen> hyphen = std::exchange(flow.hyphen, std::nullopt)) {
    GetContext().Patch(hyphen->start, hyphen->end - hyphen->start, "");
  }
}

void RelocRec::SettleLine(int32_t index, WideFixed available, WideFixed used) {
  if (flow.line.width == 0 || saved_) return;
  // Taking the hyphen without a patch keeps it in the content, so its width counts as used.
  used += std::exchange(flow.hyphen, std::nullopt).value_or(PendingHyphen{}).width;
  // The start is worked out before the ruby space moves the top, which could bring the line below
  // the drop cap after its width was measured beside it.
  const WideFixed start = LineStart(std::max<WideFixed>(available - used, 0));
  // This line gets the space asked for it, and the pending space becomes that of the next: 4 and 6
  // move the top by 4 now and leave 6 and 0.
  MoveTopDown(std::exchange(rubySpace_, std::exchange(pendingRubySpace_, 0)));

  Process_TypesetQ(
      flow.wordStart ? flow.wordStart->start : index,
      {.start = start, .available = available, .used = used, .baseline = SaturateFixed(column.top - flow.line.ascent)});
  MoveTopDown(flow.line.height);
  flow.paragraph.onFirstLine = false;
  flow.line.Erase();
}

/// Where the line begins when it leaves `slack` of its width unused. Lines are never stretched.
WideFixed RelocRec::LineStart(WideFixed slack) const {
  const LayoutStyleRec& style = flow.paragraph.style;
  WideFixed indent = style.startIndent;
  if (dropCap && IsBesideDropCap()) {
    indent = std::max(WideFixed{dropCap->width} + dropCap->indent, indent + style.textIndent);
  }
  if (flow.paragraph.onFirstLine) indent += style.textIndent;

  const bool inTable = GetContext().TableState() != PassState::kNone;
  const auto isAligned = [&](KSAtom how) { return style.textAlign == how || (inTable && style.inlineAlign == how); };
  if (isAligned(End_K)) {
    indent += slack;
  } else if (isAligned(Center_K)) {
    indent += slack / 2;
  }
  return column.left + indent;
}

void RelocRec::MoveTopTo(WideFixed y) {
  // The distance from the page's top, or from zero if that is negative, plus the reserve must fit
  // 16.16. A page top of 792 allows a y down to about -31876.
  const WideFixed lowest = WideFixed{std::max(pageRect.top, 0)} - kFixedMax + kHeightReserve;
  if (y < lowest) RAISE_LimitError(LimitErrors::kPageTooTall);
  column.top = SaturateFixed(y);
}

void RelocRec::MoveToDropCapBottom(KSFixed gap) {
  if (dropCap && IsBesideDropCap()) MoveTopTo(WideFixed{dropCap->bottom} - gap);
  dropCap.reset();
}

void RelocRec::MoveToDropCapTop() {
  if (dropCap) MoveTopTo(dropCap->top);
}

KSFixedRect RelocRec::TweakRectMargins(KSFixedRect rect, KSFixed width, const KSFixedRect& margins) {
  const KSFixed most = width / 10;
  rect.left = FixedAdd(rect.left, std::min(most, margins.left));
  rect.top = FixedSub(rect.top, std::min(most, margins.top));
  rect.right = FixedSub(rect.right, std::min(most, margins.right));
  return rect;
}

void RelocRec::SaveOldInlineRelocValues(WideFixed x) {
  // While `saved_` is set, `EnsureRoom` grants any width and `SettleLine` does nothing. Only one
  // line can be set aside, so each call needs its restore before the next.
  saved_ = {std::exchange(flow, {}), column};
  flow.runningX = x;
}

void RelocRec::RestoreOldInlineRelocValues() {
  if (!saved_) return;
  flow = saved_->flow;
  column = saved_->column;
  saved_.reset();
}
