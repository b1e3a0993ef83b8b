// The windows by which the viewer knows of the plug-ins' dialogs. Without a screen they have only their lifetime.

#include "host/runtime/live_handles.h"
#include "host/runtime/table.h"
#include "host/viewer/viewer.h"
#include "sdk/kest_view_ui.h"

namespace host {
namespace {

HandleCount gLiveWindows("dialog window");

using DialogWindow = Counted<gLiveWindows>;

KVWindow NewWindow(int32_t /*layer*/, uint32_t /*flags*/, void* /*handler*/, KSExtension /*owner*/,
                   void* platformWindow) {
  return platformWindow != nullptr ? reinterpret_cast<KVWindow>(new DialogWindow()) : nullptr;
}

}  // namespace

void ServeDialogWindows() {
  const auto table = Table<KestViewTable>::Serve();
  table.Bind<KVWindowNewFromPlatformWindow>(&NewWindow);
  table.Bind<KVWindowDestroy>([](KVWindow window) { delete reinterpret_cast<DialogWindow*>(window); });
  table.Ignore<KVWindowWillShow, KVWindowWillHide, KVWindowCenter, KVWindowEnsureVisible>();
  Table<KestViewUserInterfaceTable>::Serve()
      .Ignore<KVAppWillAcquireDialogSuites, KVAppDidAcquireDialogSuites, KVDocBeginModal, KVDocEndModal>();
}

}  // namespace host
