// The tables "PDSRead" and "PDSWrite": a document's logical structure as it is stored.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(PDSRead, "PDSRead", 0x60000, 2);
/// Imported by the plug-ins, which call none of its entries.
KX_DECLARE_TABLE(PDSWrite, "PDSWrite", 0x60000, 0);

/// False when the document has no structure tree.
inline constexpr Entry<PDSReadTable, 1, KSBool(PDDoc doc, MoxObj* root)> PDDocGetStructTreeRoot;
inline constexpr Entry<PDSReadTable, 2, int32_t(MoxObj root)> PDSTreeRootGetNumKids;
