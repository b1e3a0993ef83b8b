// The fixture of tests that show dialogs of the linked plug-in.
#pragma once

#include <gmock/gmock.h>

#include "foundation/dialogs/kest_dialog.h"
#include "foundation/entry/plug_in_main.h"
#include "host/dialogs/manager.h"
#include "host/runtime/host.h"
#include "tests/support/host_test.h"

template <typename Base = FoundationTest>
class DialogTest : public Base {
 protected:
  /// A plug-in acquires the suites once in a process, and here every test has a host of its own.
  DialogTest() { CKestWDGDialog::gWDGSuitesAcquired = false; }

  /// A modeless dialog with these elements, and with `object` behind it unless that is null.
  static host::DialogUser Open(const std::string& elements, BaseWDGDialog* object = nullptr, bool isUIT = false) {
    AcquireWDGSuitesFromCKestWDGDialog();
    host::Dialog* dialog =
        host::OpenDialog("dialog() {" + elements + "}", {.plugIn = PWGetPlugIn(gExtensionID),
                                                         .isUIT = isUIT,
                                                         .init = object != nullptr ? &BaseWDGDialog::InitProc : nullptr,
                                                         .userData = object});
    if (dialog == nullptr) host::Fail("The dialog's object has refused it.");
    return host::DialogUser(*dialog);
  }

  /// What the user does with the modal dialogs to come.
  static void AsUser(std::function<void(const host::DialogUser&)> act) {
    host::State<host::Dialogs>().user = std::move(act);
  }
};
