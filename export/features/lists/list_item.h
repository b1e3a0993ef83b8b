// The elements of a list's item, and of its label and body.
#pragma once

#include <memory>

#include "export/core/elements/base.h"
#include "export/features/lists/list.h"

class RTFListItem : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kListItem;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  void Exit(RTFContext& ctx) override;

  /// Whether the reader shows a label for it, from the definition of its level.
  bool IsLabelledByList() const { return list_ != nullptr && !IsPlain() && list_->SelectsItems(); }

 private:
  bool BeMixedListNum() const { return list_->Numbering().IsMixed(); }
  /// A plain item is a paragraph like any other, with its label in the text.
  bool IsPlain() const;
  /// Whether the next item is the rest of `item`, as after the end of a column.
  static bool CheckNextLI(TrelliNode item);

  void JoinList(RTFContext& ctx);
  void WriteStart(RTFContext& ctx);
  void WriteOwnFrame(RTFContext& ctx);

  RTFList* list_ = nullptr;
  /// The list of a run of items outside any list belongs to the first of them.
  std::unique_ptr<RTFList> implicitList_;
};

/// Its text is written only where the reader shows no label of its own. It decides whether its item keeps its tabs.
class RTFListLabel : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kListLabel;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;

 private:
  bool NeedTabAfterLabel() const;
  /// Whether its item stands outside a list.
  bool BeSingleLI() const;
  /// Whether the walker has broken `list` up into paragraphs.
  static bool BeSplitList(const RTFList& list) { return list.skipOutput; }
};

class RTFListBody : public RTFBaseLSE {
 public:
  static constexpr RTFLSEClass kClass = RTFLSEClass::kListBody;

  RTFLSEClass Class() const override { return kClass; }
  bool Enter(RTFContext& ctx) override;
  /// Once, and only outside a table: its item writes it ahead of the label.
  void WriteIndent(RTFContext& ctx);

 private:
  void CheckSingleLineLBody() const;
  /// The indent and spacing of a body whose attributes give none; only the spacing `byLevel`.
  miString DefaultIndent(const RTFContext& ctx, bool byLevel) const;
  miString Spacing(const RTFContext& ctx) const;
  static int32_t GetListItemLevel(const RTFContext& ctx);
  /// For the first of several items under retained layout: the gap to the second, in twips.
  std::optional<int32_t> BeFirstLI(const RTFContext& ctx) const;
  bool BeLastLI() const;

  StyleReference style_;
  bool indentWritten_ = false;
};
