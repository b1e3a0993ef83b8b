// The table "KestViewPlumwick": the way to the host's suites, and the resource context of a plug-in.
#pragma once

#include "sdk/entry.h"

KX_DECLARE_TABLE(KestViewPlumwick, "KestViewPlumwick", 0x50000, 6);
