// The character formatting that an element's "AutoTextStyle" attributes describe.
#pragma once

#include <cstdint>

#include "export/core/writer/reader_state.h"
#include "sdk/trelli.h"

class RTFContext;

/// A font of a greater weight is bold.
inline constexpr int32_t kHeaviestRegularWeight = 500;
/// The size of text that is raised or lowered, which keeps the size in effect.
inline constexpr int32_t kShiftedFontSize = -1;
/// The formatting of an element without such attributes. Its size is unknown.
inline constexpr RunFormat kUnknownTextStyle{.size = 0};

/// Adds the colour and the font to their tables.
RunFormat ReadTextStyle(TrelliNode element, RTFContext& ctx);

/// Where the page layout is kept, text is set a little smaller, so that it stays within its frame.
int32_t FitFontSizeToFrame(int32_t halfPoints, const RTFContext& ctx);
