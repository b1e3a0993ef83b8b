/*
 * Routes the "RTF" items of both menus to one `ExecuteProc`, which hands the active document's
 * text selection to the viewer's own copy server. The constructor registers the callbacks with
 * `this` as their data, through which the static procedures reach the object. A flag is raised
 * only around such a copy, and a counter grows with each cleared selection.
 */
#include "export/features/clipboard/select_operation.h"

#include "export/core/run/host_errors.h"
#include "foundation/atoms.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view_ui.h"

namespace {

bool DocIsCopyable(KVDoc view) {
  return PDDocHasTags(KVDocGetPDDoc(view)) && KVDocPermits(view, PDPermObject::kDocument, PDPermOperation::kCopy);
}

}  // namespace

RTFSelectOperation::RTFSelectOperation() {
  const KSErrorCode error = CatchError([this] {
    KVAppRegisterNotification(kViewDocDidClearSelection.number, gExtensionID, miUntyped(didClear_.get()), this);
    KVAppRegisterService(kContextMenuService, miUntyped(contextMenu_.get()), this);
    KVAppRegisterService(kHoverMenuService, miUntyped(hoverMenu_.get()), this);
  });
  if (error == 0) return;
  // The destructor doesn't run for an object whose constructor raises, so registrations made
  // before the failure are undone here.
  Unregister();
  miRaise(error);
}

void RTFSelectOperation::Unregister() noexcept {
  miIgnoreErrors([this] {
    KVAppUnregisterServices(this);
    KVAppUnregisterNotification(kViewDocDidClearSelection.number, gExtensionID, miUntyped(didClear_.get()), this);
  });
}

void RTFSelectOperation::ReplaceContextMenuExecuteProc(KVMenu menu, void* self) {
  if (KVMenuItem item = KVMenuFindItemByName(menu, "RTF")) KVMenuItemSetExecuteProc(item, &ExecuteProc, self);
}

void RTFSelectOperation::ReplaceHoverMenuExecuteProc(KVHoverMenuItemRec* item, void* self) {
  if (item->name != RTF_K) return;
  // `ExecuteProc` gets `data` as its argument, so the two must be replaced together.
  item->execute = &ExecuteProc;
  item->data = self;
}

void RTFSelectOperation::ExecuteProc(void* self) {
  KVDoc view = KVAppGetActiveDoc();
  if (view == nullptr || !DocIsCopyable(view) || KVDocGetSelectionType(view) != Text_K) return;
  const KVSelectionServerRec* server = KVAppGetSelectionServer(Text_K);
  if (server == nullptr) return;

  bool& fromMenu = static_cast<RTFSelectOperation*>(self)->fromMenu_;
  fromMenu = true;
  // A raised error is held back until the flag is down again; otherwise later copies would pass
  // for menu copies.
  const KSErrorCode error = CatchError([&] { server->copy(view, KVDocGetSelection(view)); });
  fromMenu = false;
  if (error != 0) miRaise(error);
}

void RTFSelectOperation::DidClearSelection(KVDoc /*view*/, void* self) {
  auto& operation = *static_cast<RTFSelectOperation*>(self);
  operation.fromMenu_ = false;
  ++operation.clearCount_;
}
