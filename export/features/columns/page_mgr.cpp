#include "export/features/columns/page_mgr.h"

#include <cstdlib>
#include <utility>

#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/features/columns/column_finder.h"
#include "export/features/pages/page_number.h"
#include "foundation/atoms.h"

namespace {

/// Two spans that together are this many twips high may lie in different columns.
constexpr int32_t kSeparateSpans = 1000;

bool StandApart(TrelliNode first, TrelliNode second) {
  return !OnSamePage(first, second) ||
         std::abs(TwipsBetween(NodeBox(second).bottom, NodeBox(first).top)) >= kSeparateSpans;
}

bool IsParagraphSpan(TrelliNode node) { return TrelliNodeGetType(node) == ParagraphSpan_K; }

}  // namespace

void RTFPageMgr::Init() {
  collectedNodes_.clear();
  nextNode_ = 0;
  Clear();
}

void RTFPageMgr::Clear() {
  analysedPage_ = -1;
  analysed_ = false;
  blockQueue_.clear();
  nextBlock_ = 0;
}

bool RTFPageMgr::HasFigureKids(TrelliNode node) {
  for (TrelliNode kid : Kids(node)) {
    if (HasType(kid, {Figure_K})) return true;
  }
  return false;
}

bool RTFPageMgr::CollectDomNodes(TrelliNode node) {
  if (node == nullptr) return false;
  const bool isBlock = IsParagraphOrHeading(node) || HasType(node, {L_K, LI_K, TOCI_K});
  if (!isBlock || HasFigureKids(node)) return true;
  const Kids kids(node);
  if (kids.empty()) return false;
  if (kids.size() != 2 || !CollectSeparateSpans(kids[0], kids[1])) collectedNodes_.push_back(node);
  return true;
}

bool RTFPageMgr::CollectSeparateSpans(TrelliNode first, TrelliNode second) {
  if (!IsParagraphSpan(first) && HasStandardType(first, Span_K) && !StandApart(first, second)) return false;
  const size_t before = collectedNodes_.size();
  for (TrelliNode kid : {first, second}) {
    if (IsParagraphSpan(kid) || HasStandardType(kid, Span_K)) collectedNodes_.push_back(kid);
  }
  return collectedNodes_.size() > before;
}

void RTFPageMgr::EnterNode(TrelliNode node, int32_t page, RTFContext& ctx) {
  if (page >= 0 && page != analysedPage_) {
    Clear();
    analysedPage_ = page;
    FindColBlocks(page, ctx);
  }
  TrelliNode first = currentBlock_.firstNode;
  if (first == nullptr || ctx.columnBlock.sectionWritten) return;

  // Not every node can begin a section. A span leaves it to the paragraph that it opens; after a node in a table, the
  // section falls to the next node that will write it.
  const bool opensWithFirst = HasStandardType(first, Span_K) && TrelliNodeGetFirstKid(node) == first;
  blockBegun_ = blockBegun_ || node == first || opensWithFirst;
  if (!blockBegun_) return;
  const bool insideParagraph = node != first && HasStandardType(node, Span_K);
  ctx.columnBlock.firstNode = ctx.InTable() || insideParagraph ? nullptr : node;
}

void RTFPageMgr::LeaveNode(TrelliNode node, RTFContext& ctx) {
  if (node == currentBlock_.lastNode) GetFirstBlock(ctx);
}

void RTFPageMgr::FindColBlocks(int32_t page, RTFContext& ctx) {
  if (analysed_) return;
  ColumnFinder finder;
  for (; nextNode_ < collectedNodes_.size(); ++nextNode_) {
    // A node without a page, or of a page that the walk has left behind, belongs to no block.
    const int32_t nodePage = GetPageNumberUtil(collectedNodes_[nextNode_]);
    if (nodePage > page) break;
    if (nodePage == page) finder.AddNode(collectedNodes_[nextNode_]);
  }
  blockQueue_ = finder.FindBlocks(ctx);
  analysed_ = true;
  GetFirstBlock(ctx);
}

bool RTFPageMgr::GetFirstBlock(RTFContext& ctx) {
  const bool found = nextBlock_ < blockQueue_.size();
  currentBlock_ = found ? std::move(blockQueue_[nextBlock_++]) : RTFColBlock();
  blockBegun_ = false;
  ctx.columnBlock.firstNode = currentBlock_.firstNode;
  ctx.columnBlock.lastNode = currentBlock_.lastNode;
  if (found) ctx.columnBlock.sectionWritten = false;
  return found;
}
