/*
 * Collects what a reflow needs to know of a page before it changes anything, and raises when the
 * page cannot be reflowed. The constructor reads the document, catalog, inherited resources and
 * rotation first, then checks the catalog, the tags and the media box in that order. The bounds
 * methods work in floating point, so fixed rectangles are converted on their way in.
 */
#include "reflow/engine/context/source_page.h"

#include <algorithm>
#include <optional>

#include "foundation/atoms.h"
#include "foundation/util/rounding.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/structure/mark_info.h"
#include "sdk/pd_model.h"

namespace {

std::optional<KSFixedRect> GetMediaBoxOrCropBox(MoxObj pageDict, KSAtom key) {
  const auto box = MoxAsBBox(MoxPageGetInherited(pageDict, key));
  return box ? std::optional(NormalizeFixedRect(*box)) : std::nullopt;
}

int32_t GetRotateValue(MoxObj pageDict) {
  constexpr int32_t kQuarterTurn = 90;
  // The mask brings negative and large angles into range: -90 gives -1 and so 3, the same as 270,
  // and 450 gives 5 and so 1.
  return (MoxAsInt(MoxPageGetInherited(pageDict, Rotate_K)).value_or(0) / kQuarterTurn) & 3;
}

}  // namespace

SourcePage::SourcePage(PDPage pdPage)
    : page(pdPage),
      doc(PDPageGetDoc(page)),
      moxDoc(PDDocGetMoxDoc(doc)),
      dict(PDPageGetMoxObj(page)),
      catalog(MoxDocGetRoot(moxDoc)),
      resources(MoxPageGetInherited(dict, Resources_K)),
      rotation(GetRotateValue(dict)) {
  if (!MoxIsDict(catalog)) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNoDocumentRoot);
  if (HasTagSuspects(doc)) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kSuspectOrder);
  const auto media = GetMediaBoxOrCropBox(dict, MediaBox_K);
  if (!media) RAISE_NotMarkedPDF(NotMarkedPDFErrors::kNoMediaBox);
  mediaBox = *media;
  // The fallback reads the media box, which must be set by now.
  cropBox = GetMediaBoxOrCropBox(dict, CropBox_K).value_or(mediaBox);
}

void SourceBounds::Add(const KSFixedRect& rect) {
  Add(FixedToFloat(rect.left), FixedToFloat(rect.bottom));
  Add(FixedToFloat(rect.right), FixedToFloat(rect.top));
}

bool SourceBounds::Overlaps(const SourceBounds& other) const {
  // The comparisons are strict: boxes that meet at x = 10 share no width. A box that nothing was
  // added to overlaps nothing, as its right edge lies below every left one.
  return std::min(right, other.right) > std::max(left, other.left) &&
         std::min(top, other.top) > std::max(bottom, other.bottom);
}
