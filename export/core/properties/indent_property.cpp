// The emitters of `RTFPropList` that place a paragraph: breaks, frames, spacing, indents and alignment.

#include <algorithm>
#include <cstdlib>

#include "export/core/properties/prop_list.h"
#include "export/core/properties/units.h"
#include "export/core/run/context.h"
#include "export/core/structure/node.h"
#include "export/core/writer/markup.h"
#include "export/features/columns/page_mgr.h"
#include "export/features/pages/node_position.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/page_rotation.h"
#include "foundation/atoms.h"

namespace {

/// What a frame is given beyond its content, in twips.
constexpr int32_t kFrameSlack = 500;

/// Where a node lies on its page. Lengths are in twips.
struct Placement {
  KSFixedRect onPage;  ///< From the top left of the page, so that `bottom` is the node's upper edge.
  int32_t width = 0;
  int32_t height = 0;
};

/// Which indents a node keeps. Lengths are in twips.
struct IndentRules {
  bool keepsFirstLine = false;
  bool keepsStart = false;
  bool keepsEnd = false;
  bool flowing = true;
  bool framed = false;
  int32_t left = 0;                 ///< Of the node on its page.
  std::optional<int32_t> freeRoom;  ///< The width of the page that the node leaves for indents, if it is known.
};

bool TakePageBreak(TrelliNode node, const KSFixedRect& box, RTFContext& ctx) {
  PageState& page = ctx.server.page;
  if (page.TakeChange()) {
    ctx.rotation.rotated = CheckPageRotate(node, ctx);
    if (page.splitPosition > 0) page.spread = page.breakDue = true;
    return true;
  }
  const bool beginsRightHalf = page.spread && page.breakDue && KSFixedToTwips(box.left) > page.splitPosition;
  if (beginsRightHalf) page.spread = page.breakDue = false;
  return beginsRightHalf;
}

/// The node that gives a paragraph its box: a comment beside the text does not count.
TrelliNode ContentOf(TrelliNode node) {
  TrelliNode content = RTFPropList::ContainsAnnots(node);
  return content != nullptr ? content : node;
}

/// `content` is the node itself, or the part of it that is no comment.
Placement Place(TrelliNode node, TrelliNode content, bool widen, const RTFContext& ctx) {
  const PageState& page = ctx.server.page;
  const KSFixedRect box = NodeBox(content);
  Placement placement{BoxFromPageTop(box, ctx), WidthInTwips(box), HeightInTwips(box)};
  if (placement.onPage.right >= 0 && placement.onPage.bottom >= 0 && !page.cropped) return placement;

  PlaceByOwnPage(placement.onPage, NodeBoxOnPage(content), page.box, ctx);
  if (widen && RTFPropList::CanEnlargeWidth(node)) {
    const int32_t toRightEdge = PageLengthBetween(box.left, page.box.right);
    if (toRightEdge > placement.width) placement.width = std::min(toRightEdge, PageLengthBetween(0, page.croppedWidth));
  }
  return placement;
}

bool GetsFrame(const Placement& placement, const RTFContext& ctx) {
  const bool isSliver = ctx.section.rightMarginReplaced && 10 * placement.width < placement.height;
  return !ctx.IsFlowing() && !ctx.croppedCopy && !isSliver && !ctx.insideListBody && !ctx.IsTextSelection();
}

miString EmitFrame(const Placement& placement, const RTFContext& ctx) {
  const int32_t left = KSFixedToTwips(placement.onPage.left);
  int32_t width = placement.width;
  int32_t x = left;
  int32_t y = KSFixedToTwips(placement.onPage.bottom);
  if (ctx.rotation.rotated && ctx.rotation.verticalText) {
    width = placement.height;
    x = KSFixedToTwips(placement.onPage.right);
  } else if (ctx.rotation.rotated) {
    width = placement.height + kFrameSlack;
    x = ctx.section.pageHeight - KSFixedToTwips(placement.onPage.top);
    y = left;
  }
  if (const int32_t split = ctx.server.page.splitPosition; split > 0) x = left > split ? left - split : left;
  return FrameProperties({.width = width, .x = x, .y = y});
}

/// An entry of a table of contents gets no more space after it than the page shows.
int64_t LimitSpaceAfter(int64_t space, TrelliNode node) {
  constexpr int64_t kLargestUnchecked = 120;
  if (space <= kLargestUnchecked || NodeType(node) != TOCI_K) return space;
  const std::optional<int32_t> distance = GetDistanceToNextSibling(node);
  return distance ? std::min<int64_t>(space, *distance) : space;
}

miString EmitSpacing(const RTFPropList& props, TrelliNode node, bool framed) {
  const auto length = [](MoxObj space) { return std::abs(int64_t{MoxObjToTwips(space)}); };
  miString out;
  if (const auto after = props.GetPropAsMoxObj(SpaceAfter_K)) {
    AppendMarkup(out, "\\sa", LimitSpaceAfter(length(*after), node));
  }
  // A frame stands where its text begins, so space would push that text onto what follows.
  if (const auto before = props.GetPropAsMoxObj(SpaceBefore_K); before && !framed)
    AppendMarkup(out, "\\sb", length(*before));
  return out;
}

int64_t FirstLineIndent(int64_t indent, IndentOptions options, const IndentRules& rules) {
  // Far to the right, such an indent was measured from the edge of the page.
  constexpr int32_t kFarRight = 4000;
  if (!options.keepTextIndent && rules.left > kFarRight) return std::max<int64_t>(indent - rules.left, 0);
  return rules.flowing ? indent : std::max<int64_t>(indent, 0);
}

miString EmitIndents(const RTFPropList& props, TrelliNode node, IndentOptions options, const IndentRules& rules) {
  constexpr int32_t kTolerance = 1000;
  const int64_t start = props.GetStartIndentInTwips();
  bool keepsStart = rules.keepsStart;
  miString out;
  if (const auto first = props.GetPropAsMoxObj(TextIndent_K); first && rules.keepsFirstLine && !options.startFromList) {
    AppendMarkup(out, "\\fi", FirstLineIndent(MoxObjToTwipsEx(*first), options, rules));
    if (NodeType(node) == TOCI_K) keepsStart = false;
  }
  if (const auto endIndent = props.GetPropAsMoxObj(EndIndent_K)) {
    const int64_t end = MoxObjToTwipsEx(*endIndent);
    const bool tooWide = rules.freeRoom && start + end > *rules.freeRoom + kTolerance;
    AppendMarkup(out, "\\ri", rules.keepsEnd && !tooWide ? end : 0);
    if (tooWide) keepsStart = false;
  }
  if (props.GetPropAsMoxObj(StartIndent_K) && !options.startFromList) AppendMarkup(out, "\\li", keepsStart ? start : 0);
  return out;
}

miString EmitParagraphFormat(const RTFPropList& props, TrelliNode node, IndentOptions options,
                             const IndentRules& rules) {
  return Markup(EmitSpacing(props, node, rules.framed), EmitIndents(props, node, options, rules),
                AlignmentWord(props.GetPropAsName(TextAlign_K)));
}

miString EmitSection(const RTFColBlock& block, const RTFContext& ctx) {
  const SectionLayout& section = ctx.section;
  miString out = Markup("\\pard\\plain\\sect\\sectd\\pghsxn", section.pageHeight, "\\pgwsxn", section.pageWidth,
                        ctx.rotation.rotated ? " \\lndscpsxn" : "", "\\marglsxn", section.marginLeft, "\\margrsxn",
                        section.marginRight, "\\margtsxn", section.marginTop, "\\margbsxn", section.marginBottom,
                        "\\sbknone\\cols", block.ColumnCount());
  for (int32_t i = 0; block.ColumnCount() > 1 && i < block.ColumnCount(); ++i) {
    AppendMarkup(out, "\\colno", i + 1, "\\colw", KSFixedToTwips(block.GetColWidths(i)), "\\colsr331");
  }
  return out + "\\colsr0\\linex0\\sectdefault";
}

}  // namespace

std::string_view AlignmentWord(KSAtom alignment) {
  if (alignment == Start_K) return "\\ql";
  if (alignment == Center_K) return "\\qc";
  if (alignment == End_K) return "\\qr";
  return alignment == Justify_K ? "\\qj" : "";
}

miString RTFPropList::GetSectionProperty(TrelliNode node, RTFContext& ctx) {
  ColumnBlockState& state = ctx.columnBlock;
  if (!ctx.IsFlowing() || node != state.firstNode || state.sectionWritten) return {};

  const RTFColBlock& block = ctx.pageMgr->CurrentBlock();
  const bool endsColumns = block.ColumnCount() == 1 && state.multiColumnSectionOpen;
  if (block.ColumnCount() <= 1 && !endsColumns) return {};
  state.multiColumnSectionOpen = !endsColumns;
  state.sectionWritten = true;
  return EmitSection(block, ctx);
}

miString RTFPropList::GetPageBreakProperty(TrelliNode node, RTFContext& ctx) {
  if (!TakePageBreak(node, NodeBox(ContentOf(node)), ctx)) return {};
  return EmitPageBreak(ctx, /*ownParagraph=*/!ctx.IsFlowing() && !ctx.IsTextSelection());
}

miString RTFPropList::GetIndentProperty(TrelliNode node, IndentOptions options) const {
  const bool isListPart = HasType(node, {LI_K, LBody_K});
  return EmitParagraphFormat(*this, node, options,
                             {.keepsFirstLine = isListPart || NodeType(node) == P_K, .keepsStart = isListPart});
}

miString RTFPropList::GetIndentProperty(TrelliNode node, IndentOptions options, RTFContext& ctx) const {
  miString out;
  Placement placement = Place(node, ContentOf(node), widen, ctx);
  if (options.widenByHeight) placement.width += placement.height + kFrameSlack;
  const bool framed = GetsFrame(placement, ctx);
  if (framed) out += EmitFrame(placement, ctx);

  // A frame stands in for the indents of all but the parts of a list.
  const KSAtom type = NodeType(node);
  const bool keepsIndents = ctx.IsFlowing() || type == LI_K || type == LBody_K;
  const KSFixedRect& pageBox = ctx.server.page.box;
  const IndentRules rules{.keepsFirstLine = ctx.IsFlowing() || type == P_K,
                          .keepsStart = keepsIndents,
                          .keepsEnd = keepsIndents && !(options.widenByHeight && type == LI_K),
                          .flowing = ctx.IsFlowing(),
                          .framed = framed,
                          .left = KSFixedToTwips(placement.onPage.left),
                          .freeRoom = PageLengthBetween(pageBox.left, pageBox.right) - placement.width};
  return out + EmitParagraphFormat(*this, node, options, rules);
}
