/*
 * Opens, shows and destroys the dialogs of plug-ins. OpenDialog turns a layout into a dialog and
 * lets the plug-in's init procedure accept or refuse it. RunModalDialog fetches the layout from
 * the plug-in's resources, opens the dialog, shows it and destroys it, and returns the button that
 * ended it.
 */
#include "host/dialogs/manager.h"

#include "host/dialogs/builder.h"
#include "host/dialogs/suites/serve.h"
#include "host/runtime/host.h"
#include "host/runtime/plug_in.h"
#include "host/viewer/notifications.h"

namespace host {
namespace {

constexpr const char* kLayoutResourceType = "EXVW";

/// The other plug-ins keep their suites.
void EndSuitesFor(KSExtension plugIn) {
  Broadcast(kDialogSuitesDidEnd.number, [plugIn](HFTEntry callback, void* data) {
    // The callback's address tells which plug-in it belongs to.
    if (PlugInAt(reinterpret_cast<const void*>(callback)) != plugIn) return;
    reinterpret_cast<decltype(kDialogSuitesDidEnd)::Procedure>(callback)(data);
  });
}

}  // namespace

Dialog* OpenDialog(std::string_view layout, const DialogRequest& request) {
  // Parsing comes first, so a faulty layout raises before a dialog is added.
  const LayoutElement description = ParseLayout(layout, DictionaryOf(request.plugIn));
  Dialog& dialog = State<Dialogs>().all.emplace_back();
  dialog.style = request.style;
  dialog.isUIT = request.isUIT;
  BuildDialog(dialog, description);
  if (dialog.Initialize(request.init, request.userData)) return &dialog;
  dialog.DestroyWithItems();
  return nullptr;
}

WDGItemID DisplayAsModal(Dialog& dialog) {
  // Clears the button of an earlier run.
  dialog.endedBy = 0;
  dialog.visible = true;
  if (const auto& user = State<Dialogs>().user) user(DialogUser(dialog));
  dialog.visible = false;
  // A run that ends without a button counts as cancelled, also when no `user` is set.
  return dialog.endedBy != 0 ? dialog.endedBy : kWDGCancelItem;
}

WDGItemID RunModalDialog(int32_t layoutID, const DialogRequest& request) {
  const std::string_view layout = ResourceBytes(request.plugIn->resourceContext, layoutID, kLayoutResourceType);
  if (layout.empty()) Fail("There is no dialog layout " + std::to_string(layoutID) + ".");
  Dialog* dialog = OpenDialog(layout, request);
  if (dialog == nullptr) return kWDGCancelItem;

  WDGItemID result = kWDGCancelItem;
  // The error is held back so that the dialog is destroyed before it is raised again.
  const std::optional<Error> error = Try([&] { result = DisplayAsModal(*dialog); });
  // The plug-in may have destroyed the dialog during the run, and a second Destroy would raise.
  if (!dialog->ending) dialog->DestroyWithItems();
  if (error) Raise(error->code());
  return result;
}

void ServeDialogs() {
  ServeDialogSuites();
  ServeItemSuite();
  ServeListSuites();
  ServeUITSuites();
  ServeDrawing();
  BeforeEachUnload(&EndSuitesFor);
}

}  // namespace host
