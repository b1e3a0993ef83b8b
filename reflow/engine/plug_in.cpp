// Reflow's life cycle, as the host drives it.

#include "foundation/callback.h"
#include "foundation/entry/plug_in_main.h"
#include "foundation/platform/platform.h"
#include "reflow/content/errors/debug_note.h"
#include "reflow/content/fonts/fonted_text.h"
#include "reflow/engine/entry/exported_table.h"
#include "reflow/engine/entry/host_procedures.h"
#include "reflow/engine/records/document_list.h"
#include "sdk/core_tool.h"
#include "sdk/feat.h"
#include "sdk/forms.h"
#include "sdk/kest_view_ui.h"
#include "sdk/pdf_edit.h"
#include "sdk/tectra.h"

namespace {

/// `lookUp` is the host entry that finds the table.
template <typename Table>
bool Import(const auto& lookUp) {
  // The slot takes the result even when the lookup fails, so an absent table reads as null
  // afterwards.
  Table::Imported() = lookUp(KSAtomFromString(Table::kName), Table::kVersion);
  return Table::Imported() != nullptr;
}

KSBool ReflowExportHFTs() { return SetupReflowHFT(); }

KSBool ReflowImportHostHFTs() {
  // It comes first, since without it the notes below could not be shown.
  Import<FeatTable>(KSGetHFT);
  if (!Import<CoreToolTable>(KSGetHFT)) {
    DebugKVAlertNote("Couldn't load CoreTools");
    return false;
  }
  // This asks the core table itself for its version, so it must follow the test that the table was
  // found.
  gCoreToolVersion = HFTGetVersion(gCoreToolHFT);
  if (!Import<KestViewUserInterfaceTable>(KSGetPrivateHFT)) {
    DebugKVAlertNote("Couldn't load KestView UI");
    return false;
  }
  if (!Import<PDFEditWriteTable>(KSGetPrivateHFT) || !Import<PDFEditReadTable>(KSGetPrivateHFT)) return false;
  // The results of these two are ignored: Reflow loads without either table, and the document list
  // tests for the Tectra one before it registers with it.
  Import<TectraTable>(KSGetHFT);
  Import<XFATable>(KSGetHFT);
  return true;
}

KSBool ReflowPluginInit() {
  // Refusing before `mdInit` leaves nothing to take back.
  if (!IsReflowHFTSound()) return false;
  mdInit();
  RegisterHostProcedures();
  return true;
}

KSBool ReflowPluginUnload() {
  // Deleting the records restores their pages and finishes the font contexts that they own, so it
  // must come before `FontedTextFinish` and `mdTerm`.
  CleanupReflowData();
  FontedTextFinish();
  mdTerm();
  return true;
}

}  // namespace

KSBool PIHandshake(uint32_t handshakeVersion, PIHandshakeRec* record) {
  // Another version is turned down before anything is written to `record`, whose layout is only
  // known for this one.
  if (handshakeVersion != kHandshakeVersion) return false;
  record->name = KSAtomFromString(kPlugInName);
  record->exportHFTs = miCreateCallback(&ReflowExportHFTs);
  record->importHFTs = miCreateCallback(&ReflowImportHostHFTs);
  record->init = miCreateCallback(&ReflowPluginInit);
  record->unload = miCreateCallback(&ReflowPluginUnload);
  return true;
}
