// What sets the foundation of Ruvelo apart from the other plug-in's.
#pragma once

#include "foundation/entry/required_table.h"

inline constexpr const char* kPlugInName = "Ruvelo";

/// Whether the foundation turns a host error into an exception of its own, rather than letting it pass on.
inline constexpr bool kConvertsHostErrors = true;

/// Whether a 16.16 number in a preference is converted by the host, which rounds negative ones to nearest too.
inline constexpr bool kHostConvertsPreferences = false;

inline constexpr uint32_t kMinimumSupportVersion = 0x50000;

/// In the order of their import.
inline constexpr RequiredTable kRequiredTables[] = {
    {CoreTable::kName, 0x50000, &gCoreVersion, &gCoreHFT},
    {MoxTable::kName, 0x50000, &gMoxVersion, &gMoxHFT},
    {PDModelTable::kName, 0x50000, &gPDModelVersion, &gPDModelHFT},
    {PDFEditWriteTable::kName, 0x60000, &gPDFEditWriteVersion, &gPDFEditWriteHFT},
    {PDFEditReadTable::kName, 0x50000, &gPDFEditReadVersion, &gPDFEditReadHFT},
    {PDSysFontTable::kName, 0x40000, &gPDSysFontVersion, &gPDSysFontHFT},
    {PagePDEContentTable::kName, 0x60000, &gPagePDEContentVersion, &gPagePDEContentHFT},
    {KestViewTable::kName, 0x60000, &gKestViewVersion, &gKestViewHFT},
    {PDSWriteTable::kName, 0x60000, &gPDSWriteVersion, &gPDSWriteHFT},
    {PDSReadTable::kName, 0x40000, &gPDSReadVersion, &gPDSReadHFT},
    {UnixTable::kName, 0x40001, &gUnixVersion, &gUnixHFT},
    {KSExtraTable::kName, 0x60000, &gKSExtraVersion, &gKSExtraHFT},
    {KestViewPlumwickTable::kName, 0x50000, &gKestViewPlumwickVersion, &gKestViewPlumwickHFT},
};
