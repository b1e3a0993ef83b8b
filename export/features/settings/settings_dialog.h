// The dialog in which the user edits the settings of a rich-text export.
#pragma once

#include "sdk/types.h"

/// Runs the dialog of the handler whose identifier is `handler`. True when the user ended it with OK, which stores the
/// changes. "Restore Defaults" stores the defaults at once, so they stay after Cancel too.
KSBool RTFSettingsDlgProc(KSCab settings, KSAtom handler);
