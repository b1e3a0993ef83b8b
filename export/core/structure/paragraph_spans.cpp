#include "export/core/structure/paragraph_spans.h"

#include <algorithm>
#include <cstdlib>

#include "export/core/elements/base.h"
#include "export/core/properties/units.h"
#include "export/features/columns/histogram.h"
#include "foundation/atoms.h"

namespace {

/// `node` and the siblings after it. Every kid asks, so only the first looks all the way: that keeps the cost in step
/// with the number of kids.
miVector<TrelliNode> NodeAndFollowers(TrelliNode node) {
  constexpr size_t kLookAhead = 32;
  const bool isFirst = TrelliNodeGetPreviousSibling(node) == nullptr;
  miVector<TrelliNode> nodes;
  for (; node != nullptr && (isFirst || nodes.size() < kLookAhead); node = TrelliNodeGetNextSibling(node)) {
    nodes.push_back(node);
  }
  return nodes;
}

/// The element of a paragraph, heading or list; otherwise null.
RTFBaseLSE* SkippableBlock(TrelliNode node) {
  return IsParagraphOrHeading(node) || HasType(node, {L_K, List_K}) ? ElementOf(node) : nullptr;
}

bool BeMarkedToBeSkippedOutput(TrelliNode node) {
  const RTFBaseLSE* element = SkippableBlock(node);
  return element != nullptr && element->skipOutput;
}

/// False when the node cannot be marked.
bool MarkToBeSkippedOutput(TrelliNode node) {
  RTFBaseLSE* element = HasType(node, {Span_K}) ? ElementOf(node) : SkippableBlock(node);
  if (element != nullptr) element->skipOutput = true;
  return element != nullptr;
}

bool HasParagraphSpanKidsOnly(TrelliNode node) {
  const auto isParagraphSpan = [](TrelliNode kid) {
    return HasStandardType(kid, Span_K) && TrelliNodeGetType(kid) == ParagraphSpan_K;
  };
  const Kids kids(node);
  return HasType(node, {P_K}) && kids.size() == 2 && isParagraphSpan(kids[0]) && isParagraphSpan(kids[1]);
}

/// For one of two kids.
bool BeSiblingOnSeparatePages(TrelliNode node) {
  TrelliNode sibling = TrelliNodeGetNextSibling(node);
  if (sibling == nullptr) sibling = TrelliNodeGetPreviousSibling(node);
  return sibling != nullptr && NodePageNumber(sibling) != NodePageNumber(node);
}

/// Whether `later` lies well to the right of `first`, and on another baseline.
bool StandsApart(const KSFixedRect& first, const KSFixedRect& later) {
  constexpr int32_t kBaselineTolerance = 70;
  const int32_t lowerHeight = std::min(HeightInTwips(first), HeightInTwips(later));
  return later.left > first.right && TwipsBetween(first.right, later.left) > 2 * lowerHeight &&
         std::abs(TwipsBetween(first.bottom, later.bottom)) > kBaselineTolerance;
}

/// Whether only runs of one style each follow, and one of them stands apart from this one.
bool BeStyleSpanSibling(TrelliNode node) {
  const KSFixedRect first = NodeBox(node);
  bool hasStyleSpan = false;
  bool hasBreak = false;
  for (TrelliNode sibling : NodeAndFollowers(node)) {
    const KSAtom ownType = TrelliNodeGetType(sibling);
    if (!HasStandardType(sibling, Span_K) && !HasStandardType(sibling, AutoSpan_K)) return false;
    if (ownType != StyleSpan_K && ownType != AutoSpan_K) return false;
    hasStyleSpan |= ownType == StyleSpan_K;
    hasBreak |= sibling != node && StandsApart(first, NodeBox(sibling));
  }
  return hasStyleSpan && hasBreak;
}

bool BeKidsOnSeparatePagesOrColumns(TrelliNode node) {
  constexpr int32_t kColumnJump = 5000;
  const int32_t page = NodePageNumber(node);
  RTFHistogram columns;
  KSFixedRect previous;
  for (TrelliNode sibling : NodeAndFollowers(node)) {
    if (NodePageNumber(sibling) != page) return true;
    const KSFixedRect box = NodeBox(sibling);
    columns.ProjectRect(box);
    if (columns.GetSegNumber() > 1 && std::abs(TwipsBetween(box.bottom, previous.top)) > kColumnJump) return true;
    previous = box;
  }
  return false;
}

/// Whether the items from this one on run onto another page or into another column.
bool NeedToBreakList(TrelliNode node) {
  const int32_t page = NodePageNumber(node);
  RTFHistogram columns;
  for (TrelliNode item : NodeAndFollowers(node)) {
    if (!HasStandardType(item, LI_K)) return false;
    if (NodePageNumber(item) != page) return true;
    columns.ProjectRect(NodeBox(item));
  }
  return columns.GetSegNumber() > 1;
}

/// Whether the node's parent has been split already, or can be and `liesApart` says that it should.
bool SplitsParent(TrelliNode node, bool (*liesApart)(TrelliNode)) {
  TrelliNode parent = TrelliNodeGetParent(node);
  return BeMarkedToBeSkippedOutput(parent) || (liesApart(node) && MarkToBeSkippedOutput(parent));
}

ParagraphSpanKind ChooseForSpan(TrelliNode node, int32_t siblingCount) {
  TrelliNode parent = TrelliNodeGetParent(node);
  const KSAtom ownType = TrelliNodeGetType(node);
  // A made-up span is the only one to know what its text looks like.
  const auto split = ownType == AutoSpan_K ? ParagraphSpanKind::kFormatted : ParagraphSpanKind::kPlain;

  if (siblingCount == 2 && ownType == ParagraphSpan_K) {
    if (HasParagraphSpanKidsOnly(parent)) MarkToBeSkippedOutput(parent);
    return ParagraphSpanKind::kFormatted;
  }
  if (siblingCount == 2 && BeSiblingOnSeparatePages(node)) {
    if (TrelliNodeGetNextSibling(node) == nullptr) MarkToBeSkippedOutput(parent);
    return split;
  }
  if (siblingCount == 3 && SplitsParent(node, BeStyleSpanSibling)) return ParagraphSpanKind::kFormatted;

  const bool maySplit =
      (siblingCount >= 2 && HasStandardType(parent, P_K)) || (siblingCount == 3 && HasStandardType(parent, Span_K));
  return maySplit && SplitsParent(node, BeKidsOnSeparatePagesOrColumns) ? split : ParagraphSpanKind::kNone;
}

}  // namespace

ParagraphSpanKind ChooseParagraphSpan(TrelliNode node, int32_t siblingCount) {
  const KSAtom type = NodeType(node);
  if (type == Span_K) return ChooseForSpan(node, siblingCount);
  return type == LI_K && SplitsParent(node, NeedToBreakList) ? ParagraphSpanKind::kPlain : ParagraphSpanKind::kNone;
}
