#include "export/features/figures/figure_frame.h"

#include <cstdlib>

#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/pages/node_position.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/page_number.h"
#include "export/features/pages/rects.h"
#include "foundation/atoms.h"

namespace {

// In twips.
constexpr int32_t kWidthAllowance = 800;
constexpr int32_t kBreakBeforeSplit = 300;
constexpr int32_t kShiftBeforeSplit = 500;
constexpr int32_t kPageEdgeGap = 100;
constexpr int32_t kNearSibling = 1000;
constexpr int32_t kAlignedWithSibling = 450;
constexpr int32_t kSlightOverlap = 90;
constexpr int32_t kGapBelowOverlap = 100;
constexpr int32_t kGapBelowSibling = 500;
constexpr int32_t kRiseOffPage = 2000;

// In the smallest steps of a fixed-point number.
constexpr KSFixed kJustInside = 100;
constexpr KSFixed kLowerEdgeTrim = 300;

bool TakePageBreak(TrelliNode figure, PageState& page) {
  if (page.TakeChange()) return true;
  const bool inRightHalf = KSFixedToTwips(NodeBox(figure).left) > page.splitPosition - kBreakBeforeSplit;
  if (!page.spread || !page.breakDue || !inRightHalf) return false;
  page.spread = false;
  page.breakDue = false;
  return true;
}

/// The box of the previous sibling, if that lies on the current page and begins about as far left as `left`.
std::optional<KSFixedRect> NearSiblingBox(TrelliNode figure, KSFixed left, const RTFContext& ctx) {
  TrelliNode previous = TrelliNodeGetPreviousSibling(figure);
  if (previous == nullptr || GetPageNumberUtil(previous) != ctx.server.page.current) return std::nullopt;
  const KSFixedRect box = NodeBox(previous);
  return KSFixedToTwips(FixedDistance(left, box.left)) < kNearSibling ? std::optional(box) : std::nullopt;
}

bool OverlapsSlightly(const KSFixedRect& box, const KSFixedRect& above) {
  return box.top > above.bottom && TwipsBetween(above.bottom, box.top) < kSlightOverlap &&
         std::abs(TwipsBetween(above.left, box.left)) < kAlignedWithSibling;
}

PageFrame MeasureFrame(TrelliNode figure, const RTFContext& ctx) {
  const PageState& page = ctx.server.page;
  TrelliNode picture = ContainsCaption(figure);
  if (picture == nullptr) picture = figure;
  KSFixedRect box = NodeBox(picture);
  KSFixedRect placed = BoxFromPageTop(box, ctx);
  if (placed.right < 0 || placed.bottom < 0 || page.cropped) {
    box = NodeBoxOnPage(picture);
    PlaceByOwnPage(placed, box, page.contentBox, ctx);
  }
  const bool offPage = placed.left < 0;
  if (offPage) placed.left = kJustInside;
  placed.top = placed.top < kLowerEdgeTrim ? kJustInside : placed.top - kLowerEdgeTrim;

  PageFrame frame{.width = WidthInTwips(placed) + kWidthAllowance,
                  .x = KSFixedToTwips(placed.left),
                  .y = KSFixedToTwips(placed.bottom)};
  const std::optional<KSFixedRect> sibling = NearSiblingBox(figure, placed.left, ctx);
  if (offPage && !sibling) {
    frame.x += kPageEdgeGap;
    frame.y = KSFixedToTwips(placed.top) - kRiseOffPage;
  } else if (offPage) {
    const KSFixedRect above = BoxFromPageTop(*sibling, ctx);
    frame.x = KSFixedToTwips(above.left);
    frame.y = KSFixedToTwips(above.top) + kGapBelowSibling;
  } else if (sibling && OverlapsSlightly(box, *sibling)) {
    frame.y = KSFixedToTwips(BoxFromPageTop(*sibling, ctx).top) + kGapBelowOverlap;
  }
  return frame;
}

void MoveOntoHalfOfSpread(PageFrame& frame, int32_t splitPosition) {
  if (frame.x > splitPosition) {
    frame.x -= splitPosition;
  } else if (frame.x > splitPosition - kShiftBeforeSplit) {
    frame.x = kPageEdgeGap;
  }
  frame.y = std::abs(frame.y);
}

miString AlignmentAndSpacing(const RTFPropList& props) {
  miString out;
  if (const KSAtom align = props.GetPropAsName(InlineAlign_K); align != kNoAtom) {
    out += align == Justify_K ? "\\qj" : "\\ql";
  }
  if (const int32_t after = props.GetPropAsInt(SpaceAfter_K); after > 0) {
    AppendMarkup(out, "\\sa", KSInt32ToTwips(after));
  }
  if (const int32_t before = props.GetPropAsInt(SpaceBefore_K); before > 0) {
    AppendMarkup(out, "\\sb", KSInt32ToTwips(before));
  }
  return out;
}

}  // namespace

TrelliNode ContainsCaption(TrelliNode figure) {
  const Kids kids(figure);
  if (!HasStandardType(figure, Figure_K) || kids.size() != 2) return nullptr;
  const bool firstIsCaption = HasStandardType(kids[0], Caption_K);
  if (firstIsCaption == HasStandardType(kids[1], Caption_K)) return nullptr;
  return firstIsCaption ? kids[1] : kids[0];
}

void WriteFigureFrame(const RTFBaseLSE& figure, RTFContext& ctx) {
  PageState& page = ctx.server.page;
  RTFBaseLSE::CopyTag(ctx, "\\par\\pard");
  if (TakePageBreak(figure.Node(), page)) RTFBaseLSE::CopyTag(ctx, EmitPageBreak(ctx, /*ownParagraph=*/true));
  PageFrame frame = MeasureFrame(figure.Node(), ctx);
  if (page.splitPosition > 0) MoveOntoHalfOfSpread(frame, page.splitPosition);
  RTFBaseLSE::CopyTag(ctx, FrameProperties(frame) + AlignmentAndSpacing(figure.Props()));
  // Some readers drop a frame that holds no text. Among flowing text the picture is none the worse for that.
  if (!ctx.IsFlowing()) ctx.server.CopyText(u" ");
}
