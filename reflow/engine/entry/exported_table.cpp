/*
 * Serves a table of two procedures to other plug-ins. Setup makes only the server; the host then
 * calls back to have the table built, and later requests get that same table until the destroy
 * callback runs. The server, the table and the error flag are globals that the callbacks and the
 * soundness check share.
 */
#include "reflow/engine/entry/exported_table.h"

#include <iterator>
#include <utility>

#include "foundation/callback.h"
#include "reflow/engine/records/activity.h"
#include "sdk/kest_support.h"
#include "sdk/reflow.h"

namespace {

HFTServer gReflowHFTServer = nullptr;
HFT gReflowHFT = nullptr;
bool gSomethingWentWrong = false;

KSBool IsReflowReflowingImplementation() { return InReflowScope::IsAnyOpen(); }

KSBool GetPageAnnotRectsImplementation(MoxObj /*annot*/, PDDoc /*doc*/, PDPage /*page*/, MoxObj* /*rects*/) {
  return false;
}

void ReflowHFT_Create(HFTServer server) {
  const HFTEntry entries[] = {miUntyped<decltype(IsReflowReflowing)::Procedure>(&IsReflowReflowingImplementation),
                              miUntyped<decltype(GetPageAnnotRects)::Procedure>(&GetPageAnnotRectsImplementation)};
  const HFTDataRec data{.entryCount = std::size(entries), .entries = entries};
  // The error is kept in the flag and does not pass into the host. The table stays null, so the
  // requester gets null and the next request tries again.
  if (miTry([&] { gReflowHFT = HFTNew(server, &data); }) != 0) gSomethingWentWrong = true;
}

HFT ReflowHFT_Provide(HFTServer server, uint32_t version, void* /*data*/) {
  // A request for an older version still gets the current table.
  if (version > FlowReflowTable::kVersion) return nullptr;
  if (gReflowHFT == nullptr) ReflowHFT_Create(server);
  return gReflowHFT;
}

void ReflowHFT_Destroy(HFTServer /*server*/, void* /*data*/) {
  // The global is cleared before the table goes, so a later request builds a new one.
  if (gReflowHFT != nullptr) HFTDestroy(std::exchange(gReflowHFT, nullptr));
}

}  // namespace

bool SetupReflowHFT() {
  gReflowHFT = nullptr;
  gReflowHFTServer = nullptr;
  const KSErrorCode error = miTry([] {
    // When a table already answers to the usual name, the server is made under the second name.
    const bool isTaken = KSGetHFT(KSAtomFromString(FlowReflowTable::kName), FlowReflowTable::kVersion) != nullptr;
    gReflowHFTServer =
        HFTServerNew(isTaken ? "$FLOWReflow" : FlowReflowTable::kName, miCreateCallback(&ReflowHFT_Provide),
                     miCreateCallback(&ReflowHFT_Destroy), nullptr);
  });
  gSomethingWentWrong = error != 0;
  return IsReflowHFTSound();
}

bool IsReflowHFTSound() { return gReflowHFTServer != nullptr && !gSomethingWentWrong; }
