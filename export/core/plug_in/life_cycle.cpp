// Ruvelo's handshake, and the callbacks through which the host starts and ends it.

#include <utility>

#include "export/core/conversion/handlers.h"
#include "export/core/plug_in/own_table.h"
#include "export/core/run/host_errors.h"
#include "export/core/run/manager.h"
#include "export/features/clipboard/clipboard_client.h"
#include "export/features/quick_check/quick_check.h"
#include "export/features/script/script_methods.h"
#include "export/features/text/save_text_command.h"
#include "foundation/atoms.h"
#include "foundation/callback.h"
#include "foundation/holders.h"
#include "foundation/platform/platform.h"
#include "foundation/resources/resource_strings.h"
#include "foundation/util/jestel.h"
#include "sdk/core_tool.h"
#include "sdk/feat.h"
#include "sdk/forms.h"
#include "sdk/kest_view_ui.h"
#include "sdk/pixwend.h"
#include "sdk/tectra.h"
#include "sdk/trelli.h"

namespace {

/// A host block that is there from a successful start until the unload.
int32_t* gData = nullptr;

/// Looks a table up through the host entry `find`. False when the host has none.
template <typename Table, typename Find>
bool Import(uint32_t& version, Find find) {
  version = Table::kVersion;
  Table::Imported() = find(KSAtomFromString(Table::kName), version);
  return Table::Imported() != nullptr;
}

KSBool ImportHostHFTs() {
  if (!Import<CoreToolTable>(gCoreToolVersion, KSGetHFT)) return false;
  Import<PixwendTable>(gPixwendVersion, KSGetHFT);
  Import<PDFEditPrivateTable>(gPDFEditPrivateVersion, KSGetHFT);
  JestelInit();
  if (!Import<KestViewUserInterfaceTable>(gKestViewUserInterfaceVersion, KSGetPrivateHFT)) return false;
  Import<FeatTable>(gFeatVersion, KSGetHFT);
  Import<TectraTable>(gTectraVersion, KSGetHFT);
  if (!Import<TrelliTable>(gTrelliVersion, KSGetHFT)) return false;
  if (!Import<TrelliPrivTable>(gTrelliPrivVersion, KSGetHFT)) return false;
  Import<FormsTable>(gFormsVersion, KSGetHFT);
  ReplaceCopyWithFormatting();
  return Import<UnixPrivateTable>(gUnixPrivateVersion, KSGetPrivateHFT);
}

/// A viewer without that item goes without the command.
void HookMenuItem(const char* name, KVExecuteProc command) {
  KVMenubar menubar = KVAppGetMenubar();
  if (menubar == nullptr) return;
  const HostHandle<KVMenuItem, KVMenuItemRelease> item(KVMenubarAcquireItemByName(menubar, name));
  if (item != nullptr) KVMenuItemSetExecuteProc(item.get(), command, nullptr);
}

KSBool PluginInit() {
  gData = static_cast<int32_t*>(CmiAlloc::Cmi_calloc(1, sizeof *gData));
  if (gData == nullptr || !mdInit()) return false;

  return RaiseErrors([] {
    AcquireKStringSuites();
    HookMenuItem("TRVN:QuickAccCheck", &QuickAccCheckCommand);
    HookMenuItem("TRVN:SaveAsAccText", &AccessSaveTextCommand);
    RegisterRtfConvHandler();
    RegisterAccTextConvHandler();
    RegisterSpreadsheetConvHandler();
    _InitClipboardClient();
    _FeatJSInit();
    return true;
  });
}

KSBool PluginUnload() {
  _FeatJSTerm();
  if (gData != nullptr) {
    mdTerm();
    CmiAlloc::Cmi_free(std::exchange(gData, nullptr));
  }
  TermPluginHFTs();
  RtfTermProc();
  AccTextTermProc();
  SpreadsheetTermProc();
  _TermClipboardClient();
  RTFManager::DidUnload();
  ReleaseKStringSuites();
  return true;
}

}  // namespace

KSBool PIHandshake(uint32_t handshakeVersion, PIHandshakeRec* record) {
  if (handshakeVersion != kHandshakeVersion) return false;
  record->name = KSAtomFromString(kPlugInName);
  record->exportHFTs = miCreateCallback(&ExportPluginHFTs);
  record->importHFTs = miCreateCallback(&ImportHostHFTs);
  record->init = miCreateCallback(&PluginInit);
  record->unload = miCreateCallback(&PluginUnload);
  return true;
}
