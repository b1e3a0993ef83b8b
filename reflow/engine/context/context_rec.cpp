// The page context's set-up, and its dealings with the page's own objects.

#include "reflow/engine/context/context_rec.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/streams/page_content.h"
#include "reflow/engine/annots/page_annots.h"
#include "reflow/engine/inference/tectra_client.h"
#include "reflow/engine/records/page_info.h"
#include "reflow/engine/structure/mark_info.h"
#include "reflow/engine/undo/page_undo.h"

namespace {

// A tenth of the width, but at least 2 and never more than the template's margin. With a template
// margin of 36, a width of 300 gives 30, 500 gives 36 and 10 gives 2.
KSFixed BottomMargin(KSFixed width, const ReflowTemplate_vcfdew& metrics) {
  constexpr KSFixed kLeastCap = IntToFixed(2);
  return std::min(std::max(width / 10, kLeastCap), metrics.margins.bottom);
}

}  // namespace

ContextRec::ContextRec(PDPage pdPage, PageInfoRec& info, const ReflowRoleMapRec& roles,
                       const ReflowClassMapRec& classes, const ReflowControl_vcxfdsrewfds& reflowControl,
                       _t_FTData* fontContext)
    : pageInfo(info),
      roleMap(roles),
      classMap(classes),
      control(reflowControl),
      reflowTemplate(*reflowControl.reflowTemplate),
      page(pdPage),
      fonts(page.doc, fontContext),
      output_(PatchedIStreamOpen()) {
  // Must come first, as SetupStructureInfo can already replace the page's /Resources.
  BeginUndo(page.dict);
  tokens.CreateTokenizer(SetupStructureInfo(), page.page);
  // Reads page.resources only now, because SetupStructureInfo swaps in the inferred ones for an
  // untagged page.
  fonts.CreateNewFontResource(page.resources);
  pageInfo.SetHasVerticalText(fonts.HasVerticalText());
}

ContextRec::~ContextRec() = default;

/// Returns the content that the structure refers to.
std::unique_ptr<_t_istream> ContextRec::SetupStructureInfo() {
  if (IsTaggedPDF(page.doc)) {
    structure.HandleTaggedPage(page);
    return PageIStreamOpen(page.page);
  }
  // The result is kept in the page's record, which outlives this context, so another attempt at
  // the page does not infer it again.
  if (!pageInfo.IsStructObjsCached()) {
    pageInfo.SetCachedStructObjs(CTectra(page.doc, PDPageGetNumber(page.page)).generatePageStruct());
  }
  const InferredStructure& inferred = pageInfo.GetCachedStructObjs();
  // Raises on a malformed inference before the page's dictionary is changed below.
  structure.HandleUntaggedPage(page, inferred);
  page.resources = inferred.resources;
  MoxDictPut(page.dict, Resources_K, inferred.resources);
  inferred.InstallStructTreeRoot();
  return ContentsIStreamOpen(inferred.contents);
}

// A scanned table is read a second time, and its patches are made then; patching in both readings
// would apply them twice.
void ContextRec::Patch(int32_t offset, int32_t length, std::string_view text) {
  if (TableState() != PassState::kScanning) output_->AddPatch(offset, length, text);
}

void ContextRec::SkipMarkedContentThruEMC_Deleting() {
  if (TableState() == PassState::kScanning) {
    tokens.SkipMarkedContentThruEMC();
  } else {
    tokens.SkipMarkedContentThruEMC_Deleting(*output_);
  }
}

void ContextRec::MoveAnnot(MoxObj annot, const KSFixedRect& rect) const {
  if (!MoxDictKnown(annot, Rect_K)) return;
  // SetAnnotRect saves the old value into the page's undo list, so the annotation has to be
  // entered there first.
  AddUndo(page.dict, annot);
  SetAnnotRect(annot, rect);
}

KSFixedRect ContextRec::ReflowedBox(const KSFixedRect& box) const {
  // Worked out in 64 bits, since a long column can leave the fixed range. A column top of -1200
  // with a margin of 36 gives a bottom of -1236; for a box top of 800 the height is 2036. The
  // height is tested too, because it can overflow while the bottom still fits.
  const int64_t bottom = int64_t{reloc.column.top} - BottomMargin(control.width, reflowTemplate);
  if (bottom < kFixedMin || box.top - bottom > kFixedMax) RAISE_LimitError(LimitErrors::kPageTooTall);
  return {0, box.top, control.width, static_cast<KSFixed>(bottom)};
}

void ContextRec::SetPageContent() {
  // Not left out: the page would inherit an ancestor's.
  MoxDictPutInt(page.dict, Rotate_K, 0);
  // Both boxes get the same left, right and bottom, so taking the union here keeps the media box's
  // top from falling below the crop box's.
  MoxDictPutBBox(page.dict, MediaBox_K, ReflowedBox(FixedRectUnion(page.mediaBox, page.cropBox)));
  MoxDictPutBBox(page.dict, CropBox_K, ReflowedBox(page.cropBox));
  if (fonts.HasVerticalText()) MoxDictPut(page.dict, Resources_K, fonts.NewResources());

  // The tokenizer gives up its stream here, so no token may be read afterwards. The patches
  // gathered so far apply to that stream.
  output_->SetSource(tokens.DestroyTokenizer());
  PDPage_IStreamToPageContent(page.page, *output_);
}
