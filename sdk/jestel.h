// The table "JLHFT" of the scripting plug-in Jestel.
#pragma once

#include "sdk/entry.h"

KX_DECLARE_TABLE(JL, "JLHFT", 256, 104);
