/*
 * Writes list items as paragraphs, with their labels and bodies. The collecting pass ties each
 * item to the manager's current list, or to an implicit one that the first item of a run creates
 * and the last one closes; list_ then carries over to the writing pass. There the item restores
 * the list's properties, selects the level and writes its body's indent before any kid is entered.
 * The label then shows its own text only if the reader supplies none, and the item's Exit ends the
 * paragraph unless a nested list already has.
 */
#include "export/features/lists/list_item.h"

#include <algorithm>
#include <utility>

#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/lists/list_mgr.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/tables/table_mgr.h"
#include "foundation/atoms.h"

namespace {

// In twips.
constexpr int32_t kSingleLineItem = 350;
constexpr int32_t kLeading = 30;

bool IsItem(TrelliNode node) { return HasType(node, {LI_K}); }
bool IsList(TrelliNode node) { return HasType(node, {L_K, List_K}); }
bool FollowsItem(TrelliNode node) { return IsItem(TrelliNodeGetPreviousSibling(node)); }
bool PrecedesItem(TrelliNode node) { return IsItem(TrelliNodeGetNextSibling(node)); }

}  // namespace

bool RTFListItem::Enter(RTFContext& ctx) {
  if (ctx.collecting) JoinList(ctx);
  // Entering the implicit list makes it current, so the items after this one find it in JoinList.
  // It also has to precede WriteStart, whose paragraph properties build on the list's opening.
  if (implicitList_) implicitList_->Enter(ctx);
  if (!ctx.collecting && list_ != nullptr) WriteStart(ctx);
  return true;
}

void RTFListItem::Exit(RTFContext& ctx) {
  if (!ctx.collecting) {
    KeepCellWordsApart(ctx);
    // A nested list at the item's end has ended the last paragraph already.
    const bool paragraphOpen =
        std::exchange(ctx.listMgr->openItem, nullptr) == this || ctx.server.Reader().ParagraphHasText();
    // In flowing layout the \par is left out when the next item continues this one. WriteStart
    // puts the same question to the previous sibling, so both must keep using CheckNextLI, or the
    // joined paragraph would be split or given its properties twice.
    if (paragraphOpen && !(ctx.IsFlowing() && CheckNextLI(Node()))) CopyTag(ctx, "\\par");
    ctx.keepTabs = true;
  }
  // The last item of the run closes the implicit list, even though the first one owns it.
  if (list_ != nullptr && list_->IsImplicit() && !PrecedesItem(Node())) list_->Exit(ctx);
}

void RTFListItem::JoinList(RTFContext& ctx) {
  list_ = ctx.listMgr->GetCurrentList();
  if (list_ != nullptr) return;
  if (!implicitList_) implicitList_ = std::make_unique<RTFList>();
  list_ = implicitList_.get();
}

// Reads list_ without a null check when the parent is a list, so callers make sure of list_ first.
bool RTFListItem::IsPlain() const { return !IsList(TrelliNodeGetParent(Node())) || BeMixedListNum(); }

bool RTFListItem::CheckNextLI(TrelliNode item) {
  if (!IsItem(item) || !PrecedesItem(item)) return false;
  const Kids own(item);
  const Kids next(TrelliNodeGetNextSibling(item));
  return own.size() == 2 && HasType(own[0], {Lbl_K}) && HasType(own[1], {LBody_K}) && next.size() == 1 &&
         HasType(next[0], {LBody_K, Span_K});
}

void RTFListItem::WriteStart(RTFContext& ctx) {
  const bool continuesItem = ctx.IsFlowing() && CheckNextLI(TrelliNodeGetPreviousSibling(Node()));
  if (IsPlain() && !ctx.IsFlowing() && !ctx.InTable()) {
    WriteOwnFrame(ctx);
  } else if (!continuesItem) {
    // ResumeAt may write a \pard, which clears the list selection, so the selector has to follow
    // it.
    list_->ResumeAt(Node(), ctx);
    if (IsLabelledByList()) list_->WriteSelector(ctx);
  }
  // A reader takes a paragraph's indent from where its text begins, and the label comes before the body.
  for (TrelliNode kid : Kids(Node())) {
    if (RTFListBody* body = ElementAs<RTFListBody>(kid)) {
      body->WriteIndent(ctx);
      break;
    }
  }
  ctx.listMgr->openItem = this;
  CheckPageNumberChange(Node(), ctx);
}

void RTFListItem::WriteOwnFrame(RTFContext& ctx) {
  // The item that owns the implicit list has just had this written by the list's own start.
  if (!implicitList_) CopyTag(ctx, "\\par\\pard ");
  if (ctx.server.page.TakeChange()) CopyTag(ctx, EmitPageBreak(ctx, /*ownParagraph=*/true));
  if (!ctx.IsTextSelection()) CopyTag(ctx, FrameProperties(GetFormartData(Node(), ctx)));
}

bool RTFListLabel::Enter(RTFContext& ctx) {
  if (ctx.collecting) return true;
  // Holds for the rest of the item, until its Exit sets keepTabs back to true.
  ctx.keepTabs = NeedTabAfterLabel();
  const RTFList* list = ctx.listMgr->GetCurrentList();
  if (list == nullptr) return true;
  if (list->Numbering().Style() == Square_K) CopyTag(ctx, "\\fi-300", CopyMode::kGroupStart);
  if (BeSplitList(*list) || BeSingleLI()) return true;
  const RTFListItem* item = ElementAs<RTFListItem>(TrelliNodeGetParent(Node()));
  return item == nullptr || !item->IsLabelledByList();
}

bool RTFListLabel::NeedTabAfterLabel() const {
  TrelliNode body = TrelliNodeGetNextSibling(Node());
  if (!HasType(body, {LBody_K})) return true;
  const KSFixedRect bodyBox = NodeBox(body);
  // For a body 240 twips high, the tab is kept only if the gap to the label exceeds 480.
  return TwipsBetween(NodeBox(Node()).right, bodyBox.left) > 2 * HeightInTwips(bodyBox);
}

bool RTFListLabel::BeSingleLI() const {
  TrelliNode item = TrelliNodeGetParent(Node());
  return item == nullptr || !IsList(TrelliNodeGetParent(item));
}

bool RTFListBody::Enter(RTFContext& ctx) {
  if (ctx.collecting) {
    style_ = RTFPropList::GetParaStyle(Node(), ctx);
    CheckSingleLineLBody();
    if (RTFList* list = ctx.listMgr->GetCurrentList()) list->TakeIndentOf(Props());
    return true;
  }
  CopyTag(ctx, Props().GetElementProperty(ctx), CopyMode::kGroupStart);
  // Does nothing when the item has already written the indent. It matters for a second body, since
  // the item stops at the first.
  WriteIndent(ctx);
  CopyTag(ctx, style_.text);
  return true;
}

void RTFListBody::WriteIndent(RTFContext& ctx) {
  // The flag is set before the table test, so a call inside a table uses up the one chance as
  // well.
  if (std::exchange(indentWritten_, true) || ctx.InTable()) return;
  const RTFListItem* item = ElementAs<RTFListItem>(TrelliNodeGetParent(Node()));
  const RTFList* list = ctx.listMgr->GetCurrentList();
  const bool byLevel = item != nullptr && item->IsLabelledByList() && list != nullptr && list->IndentsByLevel();
  const miString indent = Props().GetIndentProperty(Node(), {.keepTextIndent = true, .startFromList = byLevel});
  CopyTag(ctx, indent.empty() ? DefaultIndent(ctx, byLevel) : indent);
}

void RTFListBody::CheckSingleLineLBody() const {
  TrelliNode item = TrelliNodeGetParent(Node());
  if (!IsItem(item) || HeightInTwips(NodeBox(item)) > kSingleLineItem) return;
  if (RTFBaseLSE* element = ElementOf(item)) element->singleLine = true;
}

miString RTFListBody::DefaultIndent(const RTFContext& ctx, bool byLevel) const {
  if (byLevel) return Spacing(ctx);
  const RTFList* list = ctx.listMgr->GetCurrentList();
  miString indent;
  if (list != nullptr && !list->IsFramed()) {
    indent = list->DepthIndent();
  } else {
    // A frame of its own stands where the list does.
    const int32_t steps = std::max(GetListItemLevel(ctx) - 1, 0);
    indent = RTFList::DepthIndent(steps, list != nullptr && list->Numbering().HasNumberedLabels());
  }
  return indent + Spacing(ctx);
}

miString RTFListBody::Spacing(const RTFContext& ctx) const {
  // A gap of 150 gives \sa120. The value carries over to the following items, until the last one
  // sets it back with \sa0; a lone item gets \sa0 too.
  if (const std::optional<int32_t> gap = BeFirstLI(ctx); gap && *gap > kLeading) return Markup("\\sa", *gap - kLeading);
  return BeLastLI() ? "\\sa0" : "";
}

int32_t RTFListBody::GetListItemLevel(const RTFContext& ctx) {
  const RTFList* list = ctx.listMgr->GetCurrentList();
  return list != nullptr ? list->Level() : 0;
}

std::optional<int32_t> RTFListBody::BeFirstLI(const RTFContext& ctx) const {
  TrelliNode item = TrelliNodeGetParent(Node());
  if (ctx.IsFlowing() || !IsItem(item) || !IsList(TrelliNodeGetParent(item))) return std::nullopt;
  if (FollowsItem(item) || !PrecedesItem(item)) return std::nullopt;
  // Page coordinates grow upwards, so the gap is positive when the next item lies below. One that
  // starts higher up gives a negative gap, which Spacing ignores.
  return TwipsBetween(NodeBox(TrelliNodeGetNextSibling(item)).top, NodeBox(item).bottom);
}

bool RTFListBody::BeLastLI() const {
  TrelliNode item = TrelliNodeGetParent(Node());
  return IsItem(item) && !PrecedesItem(item);
}
