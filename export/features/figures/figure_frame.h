// The frame that keeps a figure in its place on the page.
#pragma once

#include "export/core/elements/base.h"

/// For a figure of two kids, a caption and something else: the other kid. Otherwise null.
TrelliNode ContainsCaption(TrelliNode figure);

/// Begins a paragraph in a frame at the figure's place, with the page break that is due there.
void WriteFigureFrame(const RTFBaseLSE& figure, RTFContext& ctx);
