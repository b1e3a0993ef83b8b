#include "export/core/plug_in/own_table.h"

#include <iterator>
#include <utility>

#include "foundation/callback.h"
#include "sdk/kest_support.h"

namespace {

constexpr const char* kTableName = "TRVN_Ruvelo";
/// For a second copy of the plug-in in one host.
constexpr const char* kSpareTableName = "$TRVN_Ruvelo";
constexpr uint32_t kTableVersion = 0x60000;

HFT gTable = nullptr;
HFTProvideProc gProvideCallback = nullptr;
HFTServerDestroyProc gDestroyCallback = nullptr;

HFT ProvidePluginHFT(HFTServer server, uint32_t version, void* /*data*/) {
  if (version > kTableVersion) return nullptr;
  if (gTable == nullptr) {
    static const HFTEntry kEntries[] = {miUntyped(&_RvlSaveDocAsRtf), miUntyped(&_RvlGetRtfForStructure)};
    const HFTDataRec data{.entryCount = std::size(kEntries), .entries = kEntries};
    gTable = HFTNew(server, &data);
  }
  return gTable;
}

void DestroyPluginHFT(HFTServer /*server*/, void* /*data*/) {
  if (gTable != nullptr) HFTDestroy(std::exchange(gTable, nullptr));
}

}  // namespace

KSBool ExportPluginHFTs() {
  gTable = nullptr;
  gProvideCallback = miCreateCallback(&ProvidePluginHFT);
  gDestroyCallback = miCreateCallback(&DestroyPluginHFT);
  const bool nameTaken = KSGetHFT(KSAtomFromString(kTableName), kTableVersion) != nullptr;
  return HFTServerNew(nameTaken ? kSpareTableName : kTableName, gProvideCallback, gDestroyCallback, nullptr) != nullptr;
}

void TermPluginHFTs() {
  miDestroyCallback(gProvideCallback);
  miDestroyCallback(gDestroyCallback);
}

int32_t _RvlSaveDocAsRtf() { return 1; }

int32_t _RvlGetRtfForStructure() { return 0; }

int32_t RvlGetFontName(void* /*doc*/, void* /*font*/, char* name) {
  if (name != nullptr) *name = '\0';
  return 0;
}
