#include "export/core/properties/page_layout.h"

#include <algorithm>

#include "export/core/elements/base.h"
#include "export/core/properties/units.h"
#include "export/core/writer/markup.h"
#include "export/features/pages/page_breaks.h"
#include "export/features/pages/rects.h"
#include "foundation/smart_page.h"
#include "sdk/pd_model.h"

namespace {

constexpr int32_t kFallbackMargin = 900;
/// Added to a page's height and top margin, so that what filled the page still fits on it.
constexpr int32_t kHeadroom = 500;
constexpr int32_t kMaxFirstPageHeight = 31500;

struct PageBoxes {
  KSFixedRect page;
  KSFixedRect content;
  KSFixedRect crop;
};

PageBoxes ReadPageBoxes(PDDoc doc, int32_t pageNumber) {
  PageBoxes boxes;
  if (doc == nullptr || pageNumber < 0) return boxes;
  const CSmartPDPage page(doc, pageNumber);
  PDPageGetMediaBox(page, &boxes.page);
  PDPageGetBBox(page, &boxes.content);
  PDPageGetCropBox(page, &boxes.crop);
  return boxes;
}

int32_t PageHeight(const KSFixedRect& box) { return PageLengthBetween(box.bottom, box.top); }

/// The height word's value. A page that its content does not fill counts as cropped, and `boxes.page` becomes its crop
/// box.
int32_t ChoosePaperHeight(PageBoxes& boxes, int32_t width, RTFContext& ctx) {
  ctx.section.pageHeight = ClampPageLength(PageHeight(boxes.page) + kHeadroom);
  if (!IsBBoxValid(&boxes.crop) || boxes.crop == boxes.content) {
    return ctx.rotation.rotated ? width : PageHeight(boxes.page);
  }

  boxes.page = boxes.crop;
  PageState& page = ctx.server.page;
  page.cropped = true;
  page.croppedHeight = CKSFixedSub(boxes.crop.top, boxes.crop.bottom);
  page.croppedWidth = CKSFixedSub(boxes.crop.right, boxes.crop.left);
  if (ctx.rotation.rotated) return ctx.section.pageHeight = width;
  const int32_t height = ClampPageLength(PageHeight(boxes.page) + kHeadroom);
  return page.current == 0 ? std::min(height, kMaxFirstPageHeight) : height;
}

/// The section's paper: "\\pghsxn" and "\\pgwsxn", and "\\lndscpsxn" for a page turned on its side.
miString EmitSectionPaperSize(PageBoxes& boxes, int32_t width, RTFContext& ctx) {
  const KSFixedRect mediaBox = boxes.page;
  const int32_t height = ChoosePaperHeight(boxes, width, ctx);
  const bool spread = IsSpread(mediaBox);
  const bool landscape = ctx.rotation.rotated && !spread;
  if (spread) {
    DoPaperWidth(WidthInTwips(mediaBox), ctx);
    ctx.section.pageWidth = -WidthInTwips(mediaBox) / 2;
  } else {
    ctx.section.pageWidth = landscape ? PageHeight(boxes.page) : width;
  }
  return Markup("\\pghsxn", height, "\\pgwsxn", ctx.section.pageWidth, landscape ? " \\lndscpsxn" : "");
}

int32_t ChooseRightMargin(const PageBoxes& boxes, int32_t width, RTFContext& ctx) {
  if (ctx.server.page.spread) return kStandardMargin;
  // Narrow content on the first page must not squeeze the rest of the document into a strip.
  constexpr int32_t kWidestKept = 7500;
  constexpr int32_t kTolerance = 1000;
  const int32_t margin = MarginBetween(boxes.content.right, boxes.page.right);
  ctx.section.rightMarginReplaced = margin > kWidestKept && 3 * margin + kTolerance > 2 * width;
  return ctx.section.rightMarginReplaced ? kStandardMargin : margin;
}

int32_t ChooseLeftMargin(const PageBoxes& boxes, const RTFContext& ctx) {
  constexpr int32_t kNarrowest = 100;
  const int32_t margin = SideMarginBetween(boxes.page.left, boxes.content.left, ctx.server.page.spread);
  return margin < kNarrowest ? kStandardMargin : margin;
}

/// The section's margins: "\\margtsxn", "\\margbsxn", "\\margrsxn" and "\\marglsxn", which the context keeps for the
/// sections that follow.
miString EmitSectionMargins(const PageBoxes& boxes, int32_t width, RTFContext& ctx) {
  SectionLayout& section = ctx.section;
  section.marginTop = ClampPageLength(MarginBetween(boxes.content.top, boxes.page.top) + kHeadroom);
  section.marginBottom = PageLengthBetween(boxes.page.bottom, boxes.content.bottom);
  section.marginRight = ChooseRightMargin(boxes, width, ctx);
  section.marginLeft = ChooseLeftMargin(boxes, ctx);
  section.topOffset = CKSFixedSub(boxes.page.top, boxes.content.top);
  section.leftOffset = CKSFixedSub(boxes.content.left, boxes.page.left);

  miString out = Markup("\\margtsxn", section.marginTop);
  if (WritesBottomMargin(section.marginBottom)) AppendMarkup(out, "\\margbsxn", section.marginBottom);
  AppendMarkup(out, "\\margrsxn", section.marginRight, "\\marglsxn", section.marginLeft);
  if (ctx.server.page.current == 0) out += "\\par\\'20\\pard";
  return out;
}

/// The room that a reader leaves on the section's pages for what stands on them. A reader may keep the document's paper
/// for every section, and its own margins where none are written; the headroom that the section's paper and its top
/// margin share may not be there for it.
void KeepTextArea(const PageBoxes& boxes, int32_t width, RTFContext& ctx) {
  // Where the document writes no margins, a reader's own are an inch at the top and the foot, and an inch and a quarter
  // at the sides.
  constexpr int32_t kReaderSideMargin = 1800;
  const PageState& page = ctx.server.page;
  int32_t paperHeight = PageHeight(page.box);
  int32_t paperWidth = page.spread ? page.splitPosition : PageLengthBetween(page.box.left, page.box.right);
  if (ctx.rotation.rotated) std::swap(paperHeight, paperWidth);
  const int32_t height = std::min(paperHeight, ctx.rotation.rotated ? width : PageHeight(boxes.page));
  const int32_t pageWidth = std::min(paperWidth, ctx.section.pageWidth);

  SectionLayout& section = ctx.section;
  if (!ctx.writePageMargins) {
    section.textHeight = height - 2 * kStandardMargin;
    section.textWidth = pageWidth - 2 * kReaderSideMargin;
    return;
  }
  const int32_t bottom = WritesBottomMargin(section.marginBottom) ? section.marginBottom : kStandardMargin;
  section.textHeight = height - section.marginTop - bottom;
  section.textWidth = pageWidth - section.marginLeft - section.marginRight;
}

}  // namespace

int32_t MarginBetween(KSFixed from, KSFixed to) {
  const int32_t margin = PageLengthBetween(from, to);
  return margin > 0 ? margin : kFallbackMargin;
}

int32_t SideMarginBetween(KSFixed from, KSFixed to, bool spread) {
  return spread ? kStandardMargin : MarginBetween(from, to);
}

bool WritesBottomMargin(int32_t margin) { return margin < kStandardMargin; }

bool IsSpread(const KSFixedRect& pageBox) { return WidthInTwips(pageBox) < kSpreadWidthLimit; }

miString RTFPropList::GetPageLayoutProperty(RTFContext& ctx, const RTFBaseLSE& element) {
  PageBoxes boxes = ReadPageBoxes(ctx.doc, element.GetPageNumber());
  if (!IsBBoxValid(&boxes.page) || !IsBBoxValid(&boxes.content)) return {};

  const int32_t width = PageLengthBetween(boxes.page.left, boxes.page.right);
  miString out = EmitSectionPaperSize(boxes, width, ctx);
  if (ctx.writePageMargins) out += EmitSectionMargins(boxes, width, ctx);
  KeepTextArea(boxes, width, ctx);
  return out;
}
