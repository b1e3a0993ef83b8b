#include "foundation/entry/plug_in_main.h"

#include <algorithm>

#include "foundation/callback.h"
#include "plug_in_policy.h"

namespace {

/// From this version on, the support table can tell any table's exact version.
constexpr uint32_t kSupportTellsVersions = 0x60000;

/// What is tried, newest first, with a host that cannot.
constexpr uint32_t kOldHostVersions[] = {0x50001, 0x50000, 0x40005, 0x40000, 0x20003, 0x20002, 0x20001};

struct FoundTable {
  HFT table = nullptr;
  uint32_t version = 0;
};

/// `candidate` is a table that is known to suffice, though not by how much.
FoundTable ProbeOldVersions(KSAtom name, uint32_t minimumVersion, HFT candidate) {
  for (const uint32_t version : kOldHostVersions) {
    if (version < minimumVersion) return {candidate, candidate != nullptr ? version : 0};
    candidate = KSGetHFT(name, version);
    if (candidate != nullptr) return {candidate, version};
  }
  return {};
}

FoundTable FindTable(KSAtom name, uint32_t minimumVersion) {
  HFT table = gKestSupportVersion >= kSupportTellsVersions ? KSGetHFT(name, minimumVersion) : nullptr;
  if (table != nullptr) {
    const uint32_t version = HFTGetVersion(table);
    if (version != kUnknownHFTVersion) return {table, version};
  }
  return ProbeOldVersions(name, minimumVersion, table);
}

bool ImportSupportTable() {
  if (HFT support = KSGetHFT(KSAtomFromString(KestSupportTable::kName), kSupportTellsVersions)) {
    gKestSupportHFT = support;
    gKestSupportVersion = HFTGetVersion(support);
  }
  return GetRequestedHFT(KestSupportTable::kName, kMinimumSupportVersion, &gKestSupportVersion, &gKestSupportHFT);
}

}  // namespace

KSBool PlugInMain(uint32_t hostVersion, uint32_t* answeredVersion, PISetupProc* setup, KSModule* module) {
  gHandle = *module;
  *answeredVersion = std::min(hostVersion, kHandshakeVersion);
  *setup = &PISetupSDK;
  return true;
}

KSBool PISetupSDK(uint32_t handshakeVersion, PISetupRec* record) {
  if (handshakeVersion != kHandshakeVersion || record->handshakeVersion != kHandshakeVersion) return false;
  gExtensionID = record->extension;
  gCoreHFT = record->core;
  gCoreVersion = kHandshakeVersion;

  if (!ImportSupportTable()) return false;
  for (const RequiredTable& row : kRequiredTables) {
    if (!GetRequestedHFT(row.name, row.minimumVersion, row.version, row.table)) return false;
  }
  record->handshake = miCreateCallback(&PIHandshake);
  return true;
}

KSBool GetRequestedHFT(const char* name, uint32_t minimumVersion, uint32_t* version, HFT* table) {
  const FoundTable found = FindTable(KSAtomFromString(name), minimumVersion);
  *table = found.table;
  *version = found.version;
  return found.version != 0;
}
