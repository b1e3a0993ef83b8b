#include "foundation/dialogs/suites.h"

#include "foundation/callback.h"
#include "foundation/dialogs/kest_dialog.h"
#include "foundation/entry/optional_table.h"
#include "sdk/kest_view_ui.h"

namespace {

struct SuiteInfo {
  const char* name;
  int32_t version;
  HFT* suite;  ///< Null unless it is held.
};

constexpr SuiteInfo g_SuitesInfoArray[] = {
#define KX_SUITE(name, getter) {name##Suite::kName, name##Suite::kVersion, &g##name##Suite},
#include "foundation/dialogs/suites.def"
#undef KX_SUITE
};

void ReleaseWDGSuites(void* /*data*/) {
  const PWBasicSuite* basic = PWGetBasicSuite();
  if (basic == nullptr) return;
  for (const auto& [name, version, suite] : g_SuitesInfoArray) {
    if (*suite != nullptr) basic->ReleaseSuite(name, version);
    *suite = nullptr;
  }
}

}  // namespace

void CKestWDGDialog::AcquireWDGSuitesHelper() {
  const PWBasicSuite* basic = PWGetBasicSuite();
  if (basic == nullptr) return;
  for (const auto& [name, version, suite] : g_SuitesInfoArray) {
    if (*suite != nullptr) continue;
    const void* acquired = nullptr;
    basic->AcquireSuite(name, version, &acquired);
    *suite = static_cast<HFT>(const_cast<void*>(acquired));
  }
}

void CKestWDGDialog::AcquireWDGSuites() {
  if (gWDGSuitesAcquired) return;
  const bool hasUserInterface = miImportUserInterface();
  if (hasUserInterface) KVAppWillAcquireDialogSuites();
  AcquireWDGSuitesHelper();
  gWDGSuitesAcquired = true;
  KVAppRegisterNotification(kDialogSuitesDidEnd.number, gExtensionID, miUntyped(&ReleaseWDGSuites), nullptr);
  if (hasUserInterface) KVAppDidAcquireDialogSuites();
}

void AcquireWDGSuitesFromCKestWDGDialog() { CKestWDGDialog::AcquireWDGSuites(); }
