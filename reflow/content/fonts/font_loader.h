// Turns a font dictionary into a font record.
#pragma once

#include <memory>

#include "reflow/content/fonts/font_data.h"

/// Fails with a `FontFailure` or a host error. `context` serves to find CMap files.
std::unique_ptr<_t_FTFontData> LoadFont(_t_FTData& context, MoxObj fontDict, KSAtom resourceName);
