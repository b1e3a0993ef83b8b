// The position of text inside a text object, kept up to date from the operators read.
#pragma once

#include "reflow/content/tokens/graphics_state.h"
#include "reflow/content/tokens/token.h"

struct s_textparams_cxdsew {
  int32_t depth = 0;         ///< The number of "BT" that are open.
  int32_t objectStart = -1;  ///< The offset of the latest one, while it is open.
  KSFixedMatrix textMatrix;  ///< Showing text does not advance it.
  KSFixedMatrix lineMatrix;
  uint32_t changeCount = 0;  ///< Grows with every operator that begins, ends or positions text.
};

void TextParamsInitxx(s_textparams_cxdsew& params);

/// Applies the ring's current token, and returns whether it is "BT", "ET", "Tm", "Td", "TD" or "T*". A bad matrix and
/// an unbalanced text object are reported to the user.
bool TextParamsUpdate(s_textparams_cxdsew& params, gs_s& state, const TokenRing& ring);

/// Moves to the start of the next line, as "T*" and the two quote operators do.
void TextParamsNextLine(s_textparams_cxdsew& params, const gs_s& state);
