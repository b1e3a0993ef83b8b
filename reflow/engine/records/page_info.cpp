/*
 * Lays out one page for a client and puts it back. `ReflowPage` first undoes any other reflow that
 * the page shows, then notes that an undo is needed, lays out the content and stamps the page with
 * the client's name and number last. After an error it restores the page; a column that was too
 * narrow may get another chance at a lower zoom, and otherwise the page is refused from then on
 * and the error is raised again. The stamp lives in the page's dictionary, so a reflow that was
 * saved with the file is recognised too.
 */
#include "reflow/engine/records/page_info.h"

#include <algorithm>

#include "foundation/atoms.h"
#include "foundation/resources/resource_strings.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_math.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/engine/annots/page_annots.h"
#include "reflow/engine/context/context_rec.h"
#include "reflow/engine/layout/page_loop.h"
#include "reflow/engine/records/activity.h"
#include "reflow/engine/records/views.h"
#include "reflow/engine/undo/modified_flag.h"
#include "reflow/engine/undo/page_undo.h"
#include "sdk/kest_view.h"

namespace {

constexpr ReflowTemplate_vcfdew kDefaultTemplate{
    .margins = {.left = IntToFixed(36), .top = IntToFixed(36), .right = IntToFixed(10)}};

ReflowControl_vcxfdsrewfds WithDefaults(const ReflowControl_vcxfdsrewfds* given) {
  // Working on a copy leaves the caller's record alone, and a null one gets the defaults
  // throughout.
  ReflowControl_vcxfdsrewfds control = given != nullptr ? *given : ReflowControl_vcxfdsrewfds{};
  if (control.width == 0) control.width = kDefaultReflowWidth;
  if (control.reflowTemplate == nullptr) control.reflowTemplate = &kDefaultTemplate;
  return control;
}

bool IsInteractive(MoxObj annot) {
  const KSAtom subtype = MoxDictGetName(annot, Subtype_K).value_or(kNoAtom);
  return subtype == Widget_K || subtype == KSAtomFromString("3D");
}

/// Widens the column of a page that is too narrow: the view goes back to the zoom at which the page last fitted, or
/// else to half its zoom. False when that would be too small to read.
bool RedoReflowAtLowerZoom(PDDoc doc, std::optional<KSFixed> lastZoom) {
  constexpr KSFixed kMinimumZoom = kFixedOne * 3 / 4;
  KVPageView view = PageViewOf(doc);
  if (view == nullptr) return false;
  const KSFixed zoom = KVPageViewGetZoom(view);
  // The last zoom is used only when there is one and it differs from the present one. At 2.0 with
  // a last zoom of 1.5 the view goes to 1.5; with none it goes to 1.0. From 1.0, half would be
  // 0.5, which is below the minimum of 0.75, so the redo is given up.
  const KSFixed newZoom = lastZoom.value_or(zoom) != zoom ? *lastZoom : zoom / 2;
  if (newZoom < kMinimumZoom) return false;
  KVPageViewZoomTo(view, kZoomReflow, newZoom);
  return true;
}

}  // namespace

bool PageInfoRec::PageNeedsReflow(KSFixed width, KSFixed zoom) const {
  // A page with vertical text is laid out again even for the same width and zoom. An empty
  // `reflowed_` equals no request, so a page not yet reflowed passes.
  return !dontReflowThisPage_ && (reflowed_ != Request{width, zoom} || hasVerticalText_);
}

std::optional<ClientInfo> PageInfoRec::GetClientInfo(PDPage page) {
  const auto id = MoxDictGetName(PDPageGetMoxObj(page), FLOW_ClientID_K);
  const auto number = MoxDictGetInt(PDPageGetMoxObj(page), FLOW_ClientNumber_K);
  // Half a stamp counts as none.
  if (!id || !number) return std::nullopt;
  return ClientInfo{*id, *number};
}

void PageInfoRec::SetClientInfo(PDPage page, const ClientInfo& client) {
  // The default control record names no client.
  MoxDictPutName(PDPageGetMoxObj(page), FLOW_ClientID_K, client.id != kNoAtom ? client.id : KSAtomFromString(""));
  MoxDictPutInt(PDPageGetMoxObj(page), FLOW_ClientNumber_K, client.number);
}

void PageInfoRec::ClearClientInfo(PDPage page) {
  MoxDictRemove(PDPageGetMoxObj(page), FLOW_ClientID_K);
  MoxDictRemove(PDPageGetMoxObj(page), FLOW_ClientNumber_K);
}

bool PageInfoRec::ReflowPage(PDPage page, const ReflowRoleMapRec& roleMap, const ReflowClassMapRec& classMap,
                             const ReflowControl_vcxfdsrewfds* givenControl, _t_FTData* fontContext,
                             const BodiesAround& bodiesAround) {
  const ReflowControl_vcxfdsrewfds control = WithDefaults(givenControl);
  const ClientInfo client{control.clientID, control.clientNumber};
  std::optional<KSFixed> lastZoom;
  // Read now, because undoing the last reflow below clears `reflowed_`.
  if (reflowed_) lastZoom = reflowed_->zoom;
  const ModifiedFlagKeeper modifiedFlag(PDPageGetDoc(page));

  // Declared outside the guarded call, so that after an error it still tells whether the layout
  // began and whether the page was too narrow.
  std::optional<ContextRec> ctx;
  const KSErrorCode error = miTry([&] {
    if (UndoLastOrDoNothing(page, client) || !CanReflowAnnotsOnThisPage(page)) return;
    // Set before the layout touches the page, so that an error halfway still leads to an undo.
    needsUndo_ = true;
    ctx.emplace(page, *this, roleMap, classMap, control, fontContext);
    ctx->bodiesAround = bodiesAround;
    LayOutPage(*ctx);
    SetClientInfo(page, client);
  });
  if (error == 0) {
    if (dontReflowThisPage_) UnreflowPage(page);
    return ctx.has_value();
  }

  const bool tooNarrow = ctx && ctx->pageTooNarrow;
  UnreflowPage(page);
  // The caller gets false without an error, and so does not refuse the page.
  if (tooNarrow && RedoReflowAtLowerZoom(PDPageGetDoc(page), lastZoom)) return false;
  dontReflowThisPage_ = true;
  RAISE_NoMessage(error);
}

void PageInfoRec::UnreflowPage(PDPage page) {
  const ModifiedFlagKeeper modifiedFlag(PDPageGetDoc(page));
  if (needsUndo_) UndoAndCleanup(page);
  // This comes after the undo, which still needs the inferred structure to clean up its tree.
  inferred_.reset();
}

/// True when the page shows the reflow of `client`. It undoes any other.
bool PageInfoRec::UndoLastOrDoNothing(PDPage page, const ClientInfo& client) {
  const auto shown = GetClientInfo(page);
  if (shown == client) return true;
  // Either sign is enough: a stamp may come from a saved file that this record knows nothing of,
  // and a layout that broke off leaves `needsUndo_` without a stamp.
  if (shown || needsUndo_) UndoAndCleanup(page);
  return false;
}

bool PageInfoRec::CanReflowAnnotsOnThisPage(PDPage page) {
  if (std::ranges::none_of(PageAnnots(page).All(), IsInteractive)) return true;
  // Later requests stop at `PageNeedsReflow`, so the message does not come up for each of them.
  dontReflowThisPage_ = true;
  char message[256] = {};
  mdGetString(IDS_NO_REFLOW, message, sizeof message);
  KVDocShowMessage(KVDocFromPDDoc(PDPageGetDoc(page)), message);
  return false;
}

void PageInfoRec::UndoAndCleanup(PDPage page) {
  const InReflowScope inReflow;
  reflowed_.reset();
  // Raised even when only the stamp called for the undo, and lowered at the very end. If a step
  // between raises, the page still counts as changed and a later request can try again.
  needsUndo_ = true;
  ApplyUndo(page);
  if (inferred_) inferred_->CleanupStructTreeRoot();
  ClearClientInfo(page);
  needsUndo_ = false;
}
