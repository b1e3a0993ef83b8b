/*
 * Looks up a link element's URI in the collecting pass, keeps it in target_, and in the writing
 * pass puts the start and end of a HYPERLINK field around the content. An empty target_ makes
 * Enter and Exit both write nothing, so the braces stay balanced. In a text selection Enter
 * returns before the search, and target_ stays empty.
 */
#include "export/features/links/link_annot.h"

#include "export/features/links/hyperlink.h"
#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "sdk/mox.h"
#include "sdk/pd_model.h"

namespace {

bool IsLinkAnnotation(MoxObj object) {
  if (MoxObjGetType(object) != MoxType::kDict) return false;
  const PDAnnot annot = PDAnnotFromMoxObj(object);
  return PDAnnotIsValid(annot) && PDAnnotGetSubtype(annot) == Link_K;
}

}  // namespace

bool RTFLinkAnnot::Enter(RTFContext& ctx) {
  if (ctx.IsTextSelection()) return true;
  if (ctx.collecting) {
    DoFirstPass();
  } else if (!target_.isEmpty()) {
    CopyTag(ctx, HyperlinkStart(target_));
  }
  return true;
}

void RTFLinkAnnot::Exit(RTFContext& ctx) {
  if (!ctx.collecting && !target_.isEmpty()) CopyTag(ctx, kHyperlinkEnd);
}

void RTFLinkAnnot::DoFirstPass() {
  for (TrelliNode kid : Kids(Node())) {
    if (TrelliNodeGetCategory(kid) != TrelliCategory::kObjectReference) continue;
    bool found = false;
    // A broken annotation is passed over.
    miTry([&] {
      const MoxObj object = TrelliNodeGetReferencedObject(kid);
      found = IsLinkAnnotation(object) && FindLinkDest(object);
    });
    // The return stands outside the lambda, where it ends the search. An annotation that fails
    // leaves found false, and the next kid is tried.
    if (found) return;
  }
}

bool RTFLinkAnnot::FindLinkDest(MoxObj annotation) {
  MoxObj uri = MoxDictGet(MoxDictGet(annotation, A_K), URI_K);
  if (MoxObjGetType(uri) == MoxType::kNull) uri = MoxDictGet(MoxDictGet(annotation, PreviousAction_K), URI_K);
  if (MoxObjGetType(uri) != MoxType::kString) return false;
  target_ = CKSText(uri);
  return !target_.isEmpty();
}
