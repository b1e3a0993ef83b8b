/*
 * Turns a list element into a level of an RTF list and writes the paragraph properties its items
 * share. In the collecting pass a list reads its numbering, and once it has been nested and
 * registered it owns a list id or a level of its top list, from which the definition and override
 * are composed. In the writing pass it opens its paragraphs, measures a frame under retained
 * layout, and then serves its items through ResumeAt and WriteSelector. Both of these compare the
 * reader's count of paragraph resets with the one they stored, so that properties are repeated
 * only after a reset.
 */
#include "export/features/lists/list.h"

#include <algorithm>
#include <utility>

#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/lists/list_item.h"
#include "export/features/lists/list_mgr.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/rects.h"
#include "export/features/tables/table_mgr.h"
#include "foundation/atoms.h"

namespace {

// RTF numbers the levels of a list from 0 to 8. The top-level list takes 0, which leaves eight for
// levels_.
constexpr size_t kDeepestLevel = 8;

// In twips.
constexpr int32_t kLevelIndent = 360;
constexpr int32_t kFrameAllowance = 500;
constexpr int32_t kLineHeight = 500;
constexpr int32_t kSameLine = 15;

int32_t WidestDescendant(TrelliNode node, int depth) {
  CheckStructureDepth(depth);
  int32_t widest = 0;
  for (TrelliNode kid : Kids(node)) {
    const RTFBaseLSE* element = ElementOf(kid);
    const int64_t indent = element != nullptr ? element->Props().GetIndentLength() : 0;
    // Each descendant counts with its own indent only, not with those of its ancestors. The sum is
    // made in 64 bits and then saturated, so a huge indent cannot wrap round.
    widest = std::max({widest, SaturateToInt32(indent + WidthInTwips(NodeBox(kid))), WidestDescendant(kid, depth + 1)});
  }
  return widest;
}

}  // namespace

bool RTFList::Enter(RTFContext& ctx) {
  if (ctx.collecting) {
    DoFirstPass(ctx);
  } else {
    WriteStart(ctx);
    CheckPageNumberChange(Node(), ctx);
  }
  // The list becomes current only here, so DoFirstPass and WriteStart still run with the enclosing
  // list as the manager's current one.
  ctx.listMgr->PushCurrentList(*this);
  return true;
}

void RTFList::Exit(RTFContext& ctx) {
  ctx.listMgr->PopCurrentList();
  if (ctx.collecting) {
    ctx.listMgr->ListEnd(*this);
  } else {
    CopyTag(ctx, Markup(skipOutput ? "" : "\\pard", ctx.tableMgr->CellParagraphProperties()));
    ctx.keepTabs = true;
  }
}

bool RTFList::SelectsItems() const {
  // A reader may number the paragraphs of a level that has no numbers, and show their labels twice.
  return !IsImplicit() && !skipOutput && numbering_.HasLevelText() && numbering_.Style() != Square_K;
}

void RTFList::DoFirstPass(RTFContext& ctx) {
  placedInFlow_ = ctx.IsFlowing() && !ctx.InTable();
  ctx.listMgr->ListStart(*this);
  if (!IsImplicit()) numbering_ = ListNumbering(Node(), Props().GetPropAsName(ListNumbering_K));
  ctx.listMgr->AddRTFList(this);
}

void RTFList::NestIn(RTFList& topList, const RTFList* parent) {
  topList_ = &topList;
  // A parent that belongs to another top list is replaced by topList itself, since level_ has a
  // meaning only within one RTF list.
  parent_ = parent != nullptr && parent->topList_ == &topList ? parent : &topList;
  depth_ = parent_->depth_ + 1;
}

void RTFList::Register(int32_t overrideIndex) {
  templateId_ = GenUniqueTag();
  overrideIndex_ = overrideIndex;
  // NestIn has to come first, as it decides this branch, and the parent needs its level_ already,
  // because AddChildLevel starts its search there.
  if (IsNested()) {
    level_ = topList_->AddChildLevel(*this);
  } else {
    listId_ = GenUniqueTag();
  }
}

// levels_[i] holds the owner of level i + 1. For a parent at level 1 the search starts at
// levels_[1], the owner of level 2, and takes the first owner of the same style. If there is none
// and levels_ holds two entries, the child is appended and gets level 3. Once all eight are taken,
// the owner of level 8 stands in.
int32_t RTFList::AddChildLevel(RTFList& child) {
  // The levels down to the parent's are still counting, so only deeper ones can be shared.
  auto owner = std::find_if(levels_.begin() + child.parent_->level_, levels_.end(), [&child](const RTFList* list) {
    return list->numbering_.Style() == child.numbering_.Style();
  });
  if (owner == levels_.end()) {
    if (levels_.size() < kDeepestLevel) {
      levels_.push_back(&child);
      return static_cast<int32_t>(levels_.size());
    }
    --owner;
  }
  // A child whose labels would come out wrong on the shared level becomes mixed, which makes its
  // items plain paragraphs with their labels in the text.
  if (!child.CanShareLevelOf(**owner)) child.numbering_.SetListNumStyle(Mixed_K);
  return (*owner)->level_;
}

bool RTFList::CanShareLevelOf(const RTFList& owner) const {
  // A level counts anew only after a paragraph of a level above it.
  const bool countsAnew = parent_->SelectsItems() && parent_->level_ < owner.level_;
  // The level test fails only when the parent itself sits at level 8. Labels that do not count,
  // such as bullets, can be shared even then.
  return numbering_.LabelsLike(owner.numbering_) && (countsAnew || !numbering_.IsCounted());
}

miString RTFList::EmitListDefinition() const {
  miString definition =
      Markup("{\\list\\listtemplateid", templateId_, " \\listhybrid", numbering_.EmitLevelHeader(0, LevelIndent()));
  for (const RTFList* owner : levels_) {
    definition += owner->numbering_.EmitLevelHeader(owner->level_, owner->LevelIndent());
  }
  AppendMarkup(definition, "\\listid", listId_, "}");
  return definition;
}

bool RTFList::IndentsByLevel() const { return placedInFlow_ && SelectsItems(); }

void RTFList::TakeIndentOf(const RTFPropList& body) {
  // A first-line indent without a start indent is ignored, and a later body may still supply the
  // pair.
  if (statedIndent_ || !body.GetPropAsMoxObj(StartIndent_K)) return;
  const std::optional<MoxObj> firstLine = body.GetPropAsMoxObj(TextIndent_K);
  statedIndent_.emplace(firstLine ? MoxObjToTwipsEx(*firstLine) : 0, body.GetStartIndentInTwips());
}

miString RTFList::LevelIndent() const {
  if (!IndentsByLevel()) return {};
  if (statedIndent_) return Markup("\\fi", statedIndent_->first, "\\li", statedIndent_->second);
  // Both indents, since a reader may take a first-line indent of its own for a level that states none.
  return numbering_.HasNumberedLabels() ? DepthIndent() : Markup("\\fi0", DepthIndent());
}

miString RTFList::EmitListOverride() const {
  return Markup("{\\listoverride\\listid", listId_, "\\listoverridecount0\\ls", overrideIndex_, "}");
}

void RTFList::WriteStart(RTFContext& ctx) {
  const bool framed = !IsImplicit() && !ctx.IsFlowing() && !ctx.IsTextSelection() && !ctx.InTable();
  if (framed) frame_ = MeasureFrame(ctx);
  KeepCellWordsApart(ctx);

  if (IsNested()) {
    // An item that holds nothing but this list needs a paragraph only to show its label.
    const RTFListItem* item = std::exchange(ctx.listMgr->openItem, nullptr);
    // Taking openItem away also tells the item's Exit that its paragraph has been dealt with, so
    // it adds a \par only if text follows this list.
    const bool paragraphOpen = ctx.server.Reader().ParagraphHasText() || (item != nullptr && FindLabel(item->Node()));
    if (!skipOutput) StartParagraphs(paragraphOpen ? "\\par\\pard" : "\\pard", ctx);
    return;
  }
  CopyTag(ctx, "\\par\\pard ");
  if (!IsImplicit()) CopyTag(ctx, RTFPropList::GetSectionProperty(Node(), ctx));
  PageState& page = ctx.server.page;
  // In a table neither the page change nor breakDue is consumed, so both stay pending for whatever
  // is written after it.
  const bool breaksPage = !ctx.InTable() && (page.TakeChange() || page.breakDue);
  if (breaksPage) page.breakDue = false;
  StartParagraphs(breaksPage ? EmitPageBreak(ctx, /*ownParagraph=*/true) : "", ctx);
}

void RTFList::StartParagraphs(std::string_view opening, RTFContext& ctx) {
  // A body with an indent of its own sets it again; an item without one would otherwise stand at the margin.
  const miString indent = IsNested() && !frame_ && !IndentsByLevel() ? DepthIndent() : miString();
  CopyTag(ctx, Markup(opening, frame_ ? FrameProperties(*frame_) : ctx.tableMgr->CellParagraphProperties(), indent));
  // Read after the copy, so that a reset in the tag itself does not count as a later one.
  startedAt_ = ctx.server.Reader().ParagraphResets();
}

miString RTFList::DepthIndent(int32_t depth, bool numbered) {
  // At depth 2 the label stands at 720. A numbered list gives \fi-360\li1080, so its first line
  // starts at 720 and the text hangs at 1080.
  const int32_t label = depth * kLevelIndent;
  if (!numbered) return Markup("\\li", label);
  return Markup("\\fi", -kLevelIndent, "\\li", label + kLevelIndent);
}

void RTFList::ResumeAt(TrelliNode item, RTFContext& ctx) {
  CopyTag(ctx, RTFPropList::GetSectionProperty(item, ctx));
  if (startedAt_ == ctx.server.Reader().ParagraphResets()) return;
  // After a reset the frame starts again at the item's height, while its x and width stay those of
  // the list.
  if (frame_) frame_->y = GetFormartData(item, ctx).y;
  StartParagraphs("\\pard", ctx);
}

void RTFList::WriteSelector(RTFContext& ctx) {
  const uint32_t resets = ctx.server.Reader().ParagraphResets();
  if (std::exchange(selectedAt_, resets) != resets) CopyTag(ctx, Markup("\\ls", overrideIndex_, "\\ilvl", level_));
}

PageFrame RTFList::MeasureFrame(RTFContext& ctx) const {
  PageFrame frame = GetFormartData(Node(), ctx);
  const int32_t rightLimit = KSFixedToTwips(ctx.server.page.box.right) - kFrameAllowance;
  if (const int32_t needed = GetIndentLength(); needed > frame.width) {
    frame.width = needed;
  } else if (frame.x + frame.width + kFrameAllowance < rightLimit) {
    // With a rightLimit of 11740 and x at 1440, a width of 9000 grows to 9500, since 10940 is
    // below the limit. A width of 9800 reaches 11740 exactly and stays.
    frame.width += kFrameAllowance;
  }
  // A nested frame reaches at least as far right as its parent's: with the parent at 1440 and 6000
  // wide, a frame at 1800 gets 5640 or more.
  if (parent_ != nullptr && parent_->frame_) {
    frame.width =
        std::max(frame.width, SaturateToInt32(int64_t{parent_->frame_->width} + parent_->frame_->x - frame.x));
  }
  if (OverlappedWithPrevNode(ctx, frame.x, frame.y)) frame.y += kLineHeight;
  return frame;
}

int32_t RTFList::GetIndentLength() const { return WidestDescendant(Node(), 0); }

bool RTFList::OverlappedWithPrevNode(const RTFContext& ctx, int32_t x, int32_t y) const {
  TrelliNode previous = TrelliNodeGetPreviousSibling(Node());
  if (!HasType(previous, {P_K, H1_K, H2_K}) || !OnSamePage(previous, Node())) return false;
  const KSFixedRect placed = BoxFromPageTop(NodeBox(previous), ctx);
  // Measured from the top of the page, the box's bottom is the smaller value and so the upper edge
  // on paper.
  const int32_t upperEdge = KSFixedToTwips(placed.bottom);
  const int32_t lowerEdge = KSFixedToTwips(placed.top);
  return KSFixedToTwips(placed.left) > x && lowerEdge - upperEdge < kLineHeight && upperEdge < y && y < lowerEdge &&
         y - upperEdge < kSameLine;
}
