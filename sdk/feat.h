// The optional table "FeatHFT", through which feature tests steer the plug-ins.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Feat, "FeatHFT", 1, 6);

/// Whether an output path is preset, so that no save dialog is needed.
inline constexpr Entry<FeatTable, 5, KSBool()> FeatHasOutputPath;
/// A copy of the preset path, which the caller releases, or null.
inline constexpr Entry<FeatTable, 2, KSPathName(KSFileSys* fileSys)> FeatAcquireOutputPath;
inline constexpr Entry<FeatTable, 6, KSBool()> FeatDebugNotesEnabled;
