/*
 * Saves what a page held before its reflow, and later puts it back. BeginUndo comes first, as
 * AddUndo appends to the list that it creates. ApplyUndo treats the annotations before the page.
 * The page's saved values are put back last, because until then they tell which entries were its
 * own.
 */
#include "reflow/engine/undo/page_undo.h"

#include <array>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/annots/page_annots.h"
#include "reflow/engine/undo/saved_entries.h"
#include "sdk/pd_model.h"

namespace {

std::array<KSAtom, 5> ReplacedPageKeys() { return {Contents_K, Resources_K, MediaBox_K, CropBox_K, Rotate_K}; }

void CleanupAnnotEntries(MoxObj annot) {
  // True means that RestoreFlowEntries has put the source's points back, false that any points
  // here were added since. Without a boolean, nothing was noted for this annotation.
  const MoxObj hadQuadPoints = MoxDictGet(annot, FLOW_QuadPointsFlag_K);
  if (MoxObjGetType(hadQuadPoints) != MoxType::kBoolean) return;
  if (!MoxBooleanValue(hadQuadPoints)) DiscardEntry(annot, QuadPoints_K);
  MoxDictRemove(annot, FLOW_QuadPointsFlag_K);
}

void RestoreAnnot(MoxObj annot) {
  const AnnotChangeNotice notice(annot);
  RestoreFlowEntries(annot);
  CleanupAnnotEntries(annot);
}

void DestroyReflowedContent(MoxObj pageDict) {
  const auto content = MoxDictGetStream(pageDict, Contents_K);
  // Equal objects mean that the source's stream was not replaced yet. A new stream is destroyed
  // here, because DiscardEntry only unlinks indirect objects.
  if (!content || MoxObjEqual(*content, GetSavedEntry(pageDict, Contents_K))) return;
  MoxDictRemove(pageDict, Contents_K);
  MoxObjDestroy(*content);
}

/// What the page had no entry of its own for, it inherits again.
void CleanupInheritableEntries(MoxObj pageDict) {
  // Has to run before the page's entries are restored: that drops the saved values, and the page's
  // own entries would then look added.
  for (const KSAtom key : ReplacedPageKeys()) {
    if (!HasSavedEntry(pageDict, key)) DiscardEntry(pageDict, key);
  }
}

}  // namespace

void BeginUndo(MoxObj pageDict) {
  DiscardEntry(pageDict, FLOW_Undos_K);
  for (const KSAtom key : ReplacedPageKeys()) SaveEntry(pageDict, key);
  // The list comes last: where it stands, a key without a saved value was absent.
  constexpr int32_t kUsualCount = 10;
  MoxDictPut(pageDict, FLOW_Undos_K, MoxNewArray(MoxObjGetDoc(pageDict), false, kUsualCount));
  AddUndo(pageDict, pageDict);
}

void AddUndo(MoxObj pageDict, MoxObj dict) { MoxArrayInsert(MoxDictGet(pageDict, FLOW_Undos_K), kMoxArrayEnd, dict); }

void SaveQuadPoints(MoxObj annot) {
  // With the flag at false nothing is saved, so a second pass would keep the reflow's points as
  // the source's.
  if (MoxDictKnown(annot, FLOW_QuadPointsFlag_K)) return;
  SaveEntry(annot, QuadPoints_K);
  MoxDictPut(annot, FLOW_QuadPointsFlag_K,
             MoxNewBoolean(MoxObjGetDoc(annot), false, HasSavedEntry(annot, QuadPoints_K)));
}

void ApplyUndo(PDPage page) {
  const MoxObj pageDict = PDPageGetMoxObj(page);
  if (const auto undos = MoxDictGetArray(pageDict, FLOW_Undos_K)) {
    for (int32_t i = 0, count = MoxArrayLength(*undos); i < count; ++i) {
      const MoxObj dict = MoxArrayGet(*undos, i);
      // The page is in the list too, but has to wait until its added entries are gone.
      if (MoxIsDict(dict) && !MoxObjEqual(dict, pageDict)) RestoreAnnot(dict);
    }
    DestroyReflowedContent(pageDict);
    CleanupInheritableEntries(pageDict);
    // Goes before the restore: if that fails halfway, a second call must not take entries that are
    // already back for added ones.
    DiscardEntry(pageDict, FLOW_Undos_K);
  }
  RestoreFlowEntries(pageDict);
}
