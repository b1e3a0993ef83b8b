// The way to the scripting plug-in.
#pragma once

#include "sdk/jestel.h"

/// Imports its table, unless that was done before. False when the plug-in is absent.
extern "C" KX_EXPORT bool JestelInit();
