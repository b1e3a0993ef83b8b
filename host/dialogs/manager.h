// The dialog manager. It has no screen: a function stands for the user.
#pragma once

#include <functional>
#include <list>
#include <string_view>

#include "host/dialogs/user.h"

namespace host {

/// Kept in `State`.
struct Dialogs {
  /// Acts on each modal dialog once it is up. One that has not ended afterwards is cancelled.
  std::function<void(const DialogUser&)> user;
  /// Destroyed ones stay, so that the use of a stale handle raises.
  std::list<Dialog> all;
  void* modalParent = nullptr;
};

/// Offers the dialog suites, and tells each plug-in of their end before it is unloaded.
void ServeDialogs();

struct DialogRequest {
  PWPluginRef plugIn = nullptr;
  WDGDialogStyle style = WDGDialogStyle::kModal;
  bool isUIT = false;
  WDGInitProc<WDGDialogRef> init = nullptr;
  void* userData = nullptr;
};

/// A modeless dialog from the text of a layout, which is up until it is destroyed. Null when `init` refuses.
Dialog* OpenDialog(std::string_view layout, const DialogRequest& request);

/// Hands the dialog to the user, and hides it afterwards. Returns the button that ended it.
WDGItemID DisplayAsModal(Dialog& dialog);

/// Opens, displays and destroys the dialog of a layout resource. Raises when the plug-in has no such one.
WDGItemID RunModalDialog(int32_t layoutID, const DialogRequest& request);

}  // namespace host
