// The box and the matrix of a font, and the widths of a simple one.
#pragma once

#include "reflow/content/fonts/font_data.h"

/// Sets the box and the matrix of `font`, whose kind is known, from `dict`: its own dictionary or its descendant's.
void ReadFontGeometry(MoxObj dict, _t_FTFontData& font);

// Each sets the widths and the range of codes.
void ReadSimpleFontWidths(_t_FTFontData& font);
/// By the glyph names of `font`.
void ReadStandardFontWidths(_t_FTFontData& font);

/// The em of a Type 3 font, which only its widths betray: a bitmap font may count in pixels, and be shown at the size
/// of one.
double EstimateType3Em(const _t_FTFontData& font);
