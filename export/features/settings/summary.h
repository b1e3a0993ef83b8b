// The settings of a rich-text export, in words.
#pragma once

#include "sdk/types.h"

/// Puts eight lines, each a label and a value, into `description` under the keys "1" to "8".
void RTFParamDescProc(KSCab settings, KSCab description);
