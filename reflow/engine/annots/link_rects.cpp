/*
 * Collects where the text of links and text markup was placed, and writes it into the annotations
 * as QuadPoints and Rect. Add files each rectangle under its annotation, joining pieces that
 * touch; HandleLinkAndTextMarkupAnnots, called once they are gathered, rewrites the records whose
 * annotation is on the page.
 */
#include "reflow/engine/annots/link_rects.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/content/geometry/fixed_rect.h"
#include "reflow/engine/annots/page_annots.h"
#include "reflow/engine/records/activity.h"
#include "reflow/engine/undo/page_undo.h"
#include "reflow/engine/undo/saved_entries.h"
#include "sdk/pd_model.h"

namespace {

bool IsTextMarkup(KSAtom subtype) {
  return subtype == Highlight_K || subtype == Underline_K || subtype == Squiggly_K || subtype == StrikeOut_K;
}

std::array<KSFixedPoint, 4> Corners(const KSFixedQuad& quad, bool isLink) {
  // A link's corners go round the quad; text markup lists the upper edge, then the lower one, both
  // from left to right.
  if (isLink) return {quad.bottomLeft, quad.bottomRight, quad.topRight, quad.topLeft};
  return {quad.topLeft, quad.topRight, quad.bottomLeft, quad.bottomRight};
}

void Rewrite(MoxObj pageDict, const LinkObjRec& record) {
  const MoxObj annot = record.Annot();
  if (!PDAnnotIsValid(PDAnnotFromMoxObj(annot)) || !MoxDictGetArray(annot, Rect_K)) return;
  const KSAtom subtype = PDAnnotGetSubtype(PDAnnotFromMoxObj(annot));
  if (subtype != Link_K && !IsTextMarkup(subtype)) return;

  // Comes before the first change to the annotation, which is the hidden flag below.
  AddUndo(pageDict, annot);
  // Shown again first: a failure from here on leaves it where it was, but not hidden.
  RestoreEntry(annot, F_K);
  const AnnotChangeNotice notice(annot);
  record.SetQuadPointsAndRect(subtype == Link_K);
}

}  // namespace

bool LinkObjRec::IsAdjacentRect(const KSFixedRect& rect) const {
  // The match is exact: a gap, an overlap or another height starts a new rectangle. 10 to 50
  // followed by 50 to 90 at the same height becomes 10 to 90.
  const KSFixedRect& last = rects_.back();
  return last.right == rect.left && last.top == rect.top && last.bottom == rect.bottom;
}

void LinkObjRec::AddRect(const KSFixedRect& rect) {
  if (IsSameRect(rect)) return;
  if (IsAdjacentRect(rect)) {
    rects_.back().right = rect.right;
  } else {
    rects_.push_back(rect);
  }
}

miVector<KSFixedQuad> LinkObjRec::GetQuads() const {
  miVector<KSFixedQuad> quads(rects_.size());
  std::ranges::transform(rects_, quads.begin(), FixedRectToFixedQuad);
  return quads;
}

KSFixedRect LinkObjRec::GetEnclosingRect() const {
  // There is always a first rectangle, as the constructor puts one in and nothing removes any.
  return std::accumulate(rects_.begin(), rects_.end(), rects_.front(), FixedRectUnion);
}

void LinkObjRec::SetQuadPointsAndRect(bool isLink) const {
  const miVector<KSFixedQuad> quads = GetQuads();
  // Saved before the entry is discarded, while the former points are still there.
  SaveQuadPoints(annot_);
  DiscardEntry(annot_, QuadPoints_K);
  // Eight numbers to a quad, two for each corner: two quads take indices 0 to 15.
  const MoxObj points = MoxNewArray(MoxObjGetDoc(annot_), false, static_cast<int32_t>(8 * quads.size()));
  MoxDictPut(annot_, QuadPoints_K, points);
  int32_t index = 0;
  for (const KSFixedQuad& quad : quads) {
    for (const KSFixedPoint corner : Corners(quad, isLink)) {
      MoxArrayPutFixed(points, index++, corner.h);
      MoxArrayPutFixed(points, index++, corner.v);
    }
  }
  SetAnnotRect(annot_, GetEnclosingRect());
}

void LinkObjQ::Add(MoxObj annot, const KSFixedRect& rect) {
  if (const auto known = recordOfAnnot_.find(annot); known != recordOfAnnot_.end()) {
    records_[known->second].AddRect(NormalizeFixedRect(rect));
  } else {
    records_.emplace_back(annot, NormalizeFixedRect(rect));
    // The map holds indices because records_ may move its elements as it grows.
    recordOfAnnot_.emplace(annot, records_.size() - 1);
  }
}

void LinkObjQ::HandleLinkAndTextMarkupAnnots(PDPage page) const {
  if (records_.empty()) return;
  const PageAnnots annots(page);
  const ScopedFlag noReflow(gDoNotReflow);
  for (const LinkObjRec& record : records_) {
    // A link that continues on the next page has an annotation there, which is that page's to move.
    if (annots.PageHasThisAnnot(record.Annot())) miTry([&] { Rewrite(PDPageGetMoxObj(page), record); });
  }
}
