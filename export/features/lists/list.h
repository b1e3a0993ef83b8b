// The element of a list.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "export/core/elements/base.h"
#include "export/features/lists/list_numbering.h"
#include "export/features/pages/node_position.h"

/// A top-level list is one RTF list, and the lists nested in it are its levels. Each item ends its own paragraph, and
/// the paragraph properties carry over from one item to the next. Under retained layout that includes the frame.
class RTFList : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kList;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// A list without a node, which an item outside any list has made.
  bool IsImplicit() const { return Node() == nullptr; }
  bool IsNested() const { return topList_ != nullptr; }
  /// 0 for a top-level list, else 1 to 8.
  int32_t Level() const { return level_; }
  /// Whether its items stand in a frame of their own, which places them.
  bool IsFramed() const { return frame_.has_value(); }
  const ListNumbering& Numbering() const { return numbering_; }
  /// Whether its items are paragraphs of the RTF list.
  bool SelectsItems() const;

  // For the manager.

  void NestIn(RTFList& topList, const RTFList* parent);
  void Register(int32_t overrideIndex);
  miString EmitListDefinition() const;
  miString EmitListOverride() const;

  // For the items. Each writes what is not in effect any more.

  /// The paragraph properties that the items share.
  void ResumeAt(TrelliNode item, RTFContext& ctx);
  /// The list and level of a paragraph.
  void WriteSelector(RTFContext& ctx);
  /// Where its items stand when their tags do not say: one step further in for each list that holds this one, with
  /// numbers hanging before the text.
  miString DepthIndent() const { return DepthIndent(depth_, numbering_.HasNumberedLabels()); }
  /// The same for items `depth` steps in.
  static miString DepthIndent(int32_t depth, bool numbered);
  /// Whether the definition of its level places its items. Some readers place the items of a level that they number
  /// by that alone, so the paragraphs then state no indent of their own.
  bool IndentsByLevel() const;
  /// In the collecting pass: the first body that states its indent gives it to the level.
  void TakeIndentOf(const RTFPropList& body);

 private:
  void DoFirstPass(RTFContext& ctx);
  /// Finds or opens the level for a list that is nested in this one.
  int32_t AddChildLevel(RTFList& child);
  bool CanShareLevelOf(const RTFList& owner) const;
  miString LevelIndent() const;

  void WriteStart(RTFContext& ctx);
  void StartParagraphs(std::string_view opening, RTFContext& ctx);
  PageFrame MeasureFrame(RTFContext& ctx) const;
  /// The width that the widest descendant needs, with its indent, in twips.
  int32_t GetIndentLength() const;
  /// Whether a frame at (x, y) would begin on the line before the list.
  bool OverlappedWithPrevNode(const RTFContext& ctx, int32_t x, int32_t y) const;

  ListNumbering numbering_;
  uint32_t listId_ = 0;
  uint32_t templateId_ = 0;
  int32_t overrideIndex_ = -1;
  int32_t level_ = 0;
  /// How many lists hold this one. Unlike the level, it grows past 8, and lists of other kinds count.
  int32_t depth_ = 0;
  RTFList* topList_ = nullptr;
  const RTFList* parent_ = nullptr;
  /// The nested lists that have opened the levels from 1 on.
  miVector<const RTFList*> levels_;

  /// A frame places the items, and so does a cell.
  bool placedInFlow_ = false;
  /// The first-line and start indents in twips that the tags give.
  std::optional<std::pair<int32_t, int32_t>> statedIndent_;
  std::optional<PageFrame> frame_;
  // The reader's `ParagraphResets` when the shared properties and the selector were last written.
  std::optional<uint32_t> startedAt_;
  std::optional<uint32_t> selectedAt_;
};
