// Keeps the columns of the pages in flowing text: finds each page's blocks, and hands them to the elements in turn.
#pragma once

#include <cstddef>
#include <cstdint>

#include "export/features/columns/col_block.h"

class RTFContext;

/// The current block's nodes are published in `RTFContext::columnBlock`, where the element at its first node finds that
/// it has a section to begin.
class RTFPageMgr : public CmiAlloc {
 public:
  /// Forgets the collected nodes, and the page.
  void Init();
  /// Forgets the page and the blocks that are still to come. The current block stays.
  void Clear();

  /// In the collecting pass, for every node: keeps those whose boxes tell of columns. False for a null node, and for
  /// a block without kids.
  bool CollectDomNodes(TrelliNode node);
  static bool HasFigureKids(TrelliNode node);

  /// In the writing pass, around every element. `page` is the element's, or negative.
  void EnterNode(TrelliNode node, int32_t page, RTFContext& ctx);
  void LeaveNode(TrelliNode node, RTFContext& ctx);

  /// Uses up the nodes collected for `page`, and makes its first block current. Does nothing again until `Clear`.
  void FindColBlocks(int32_t page, RTFContext& ctx);
  /// Makes the next block current. False when the page has no more; the current one then has no columns.
  bool GetFirstBlock(RTFContext& ctx);
  const RTFColBlock& CurrentBlock() const { return currentBlock_; }

 private:
  /// For a block of two kids: keeps those that stand apart, in place of the block. False when there are none.
  bool CollectSeparateSpans(TrelliNode first, TrelliNode second);

  miVector<TrelliNode> collectedNodes_;
  size_t nextNode_ = 0;

  int32_t analysedPage_ = -1;
  bool analysed_ = false;
  miVector<RTFColBlock> blockQueue_;
  size_t nextBlock_ = 0;

  RTFColBlock currentBlock_;
  bool blockBegun_ = false;
};
