// Host tables that are imported when they are first needed.
#pragma once

#include <cstdint>

#include "sdk/core.h"
#include "sdk/kest_view_ui.h"

/// Imports `Table` at `version` and records that, unless the plug-in has the table already. False when it is absent.
template <typename Table>
bool miImportTable(uint32_t version, uint32_t& importedVersion) {
  if (Table::Imported() == nullptr) {
    Table::Imported() = KSGetHFT(KSAtomFromString(Table::kName), version);
    if (Table::Imported() != nullptr) importedVersion = version;
  }
  return Table::Imported() != nullptr;
}

inline bool miImportUserInterface() {
  return miImportTable<KestViewUserInterfaceTable>(KestViewUserInterfaceTable::kVersion, gKestViewUserInterfaceVersion);
}
