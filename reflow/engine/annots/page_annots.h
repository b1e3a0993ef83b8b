// A page's annotations, and the changes to one that the undo takes back.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/content/objects/mox_access.h"

/// The dictionaries in /Annots, each once.
class PageAnnots {
 public:
  explicit PageAnnots(PDPage page);

  /// In the order of /Annots.
  const miVector<MoxObj>& All() const { return inOrder_; }
  bool PageHasThisAnnot(MoxObj annot) const { return known_.contains(annot); }

 private:
  miVector<MoxObj> inOrder_;
  MoxObjSet known_;
};

/// Tells the host that an annotation's /Rect and /QuadPoints change during its scope. The host's errors are ignored.
class AnnotChangeNotice {
 public:
  explicit AnnotChangeNotice(MoxObj annot);
  AnnotChangeNotice(const AnnotChangeNotice&) = delete;
  AnnotChangeNotice& operator=(const AnnotChangeNotice&) = delete;
  ~AnnotChangeNotice();

 private:
  MoxObj annot_;
};

// These save the former value. The annotation must be in its page's undo list.

/// Does nothing when /F is there but no integer.
void SetAnnotHiddenFlag(MoxObj annot);
/// The annotation must have a /Rect.
void SetAnnotRect(MoxObj annot, const KSFixedRect& rect);
