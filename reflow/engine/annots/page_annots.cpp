/*
 * Lists the annotation dictionaries of a page and changes one annotation's /F or /Rect so that
 * undo can restore it. The setters save an entry before they overwrite it, and a scoped notice
 * puts the host's will-change and did-change calls around such an edit.
 */
#include "reflow/engine/annots/page_annots.h"

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/undo/saved_entries.h"
#include "sdk/pd_model.h"

PageAnnots::PageAnnots(PDPage page) {
  const MoxObj annots = MoxDictGet(PDPageGetMoxObj(page), Annots_K);
  for (int32_t i = 0, count = MoxArrayLength(annots); i < count; ++i) {
    const MoxObj annot = MoxArrayGet(annots, i);
    // The insert fails for a dictionary already seen, so entries A, B, A give A, B.
    if (MoxIsDict(annot) && known_.insert(annot).second) inOrder_.push_back(annot);
  }
}

AnnotChangeNotice::AnnotChangeNotice(MoxObj annot) : annot_(annot) {
  miIgnoreErrors([&] {
    PDAnnotNotifyWillChange(PDAnnotFromMoxObj(annot_), Rect_K);
    PDAnnotNotifyWillChange(PDAnnotFromMoxObj(annot_), QuadPoints_K);
  });
}

AnnotChangeNotice::~AnnotChangeNotice() {
  miIgnoreErrors([&] {
    PDAnnotNotifyDidChange(PDAnnotFromMoxObj(annot_), Rect_K, 0);
    PDAnnotNotifyDidChange(PDAnnotFromMoxObj(annot_), QuadPoints_K, 0);
  });
}

void SetAnnotHiddenFlag(MoxObj annot) {
  constexpr int32_t kHidden = 2;
  // A missing /F becomes 0 first, so the read below succeeds and 0 is what gets saved.
  if (!MoxDictKnown(annot, F_K)) MoxDictPutInt(annot, F_K, 0);
  const auto flags = MoxDictGetInt(annot, F_K);
  if (!flags) return;
  SaveEntry(annot, F_K);
  // The other flags stay: 4 becomes 6.
  MoxDictPutInt(annot, F_K, *flags | kHidden);
}

void SetAnnotRect(MoxObj annot, const KSFixedRect& rect) {
  SaveEntry(annot, Rect_K);
  DiscardEntry(annot, Rect_K);
  MoxDictPutBBox(annot, Rect_K, rect);
}
