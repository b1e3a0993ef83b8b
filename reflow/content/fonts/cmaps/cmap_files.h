// Finds the files of the predefined CMaps.
#pragma once

#include <string_view>

#include "foundation/holders.h"
#include "reflow/content/fonts/font_data.h"

/// Keeps at most 511 characters, without a final slash.
void SetCMapFolder(_t_FTData& context, std::string_view folder);

/// Null when there is no such file. `name` comes from a document, and cannot lead out of the CMap folders.
ScopedFile OpenCMapFile(_t_FTData& context, std::string_view name);
