// Gives links and text markup the rectangles that their text has after the reflow.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"

/// One annotation with the rectangles of its pieces of text, in the order of their placing.
class LinkObjRec {
 public:
  LinkObjRec(MoxObj annot, const KSFixedRect& rect) : annot_(annot), rects_{rect} {}

  MoxObj Annot() const { return annot_; }
  bool IsSameAnnot(MoxObj annot) const { return MoxObjEqual(annot_, annot); }
  // These compare with the last rectangle.
  bool IsSameRect(const KSFixedRect& rect) const { return rects_.back() == rect; }
  bool IsAdjacentRect(const KSFixedRect& rect) const;
  /// A rectangle that continues the last one on its line extends it.
  void AddRect(const KSFixedRect& rect);

  miVector<KSFixedQuad> GetQuads() const;
  KSFixedRect GetEnclosingRect() const;
  /// Saves the former entries. Links and text markup list the corners of a quad in different orders.
  void SetQuadPointsAndRect(bool isLink) const;

 private:
  MoxObj annot_;
  miVector<KSFixedRect> rects_;
};

class LinkObjQ {
 public:
  /// Notes where a piece of the text of the annotation `annot` stands.
  void Add(MoxObj annot, const KSFixedRect& rect);
  /// Rewrites those that are links or text markup of `page`, and shows them again. One that fails is passed over.
  void HandleLinkAndTextMarkupAnnots(PDPage page) const;

 private:
  miVector<LinkObjRec> records_;
  miMap<MoxObj, size_t, MoxObjLess> recordOfAnnot_;
};
