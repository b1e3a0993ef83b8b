/*
 * Follows the operators that begin, end and position text. `TextParamsUpdate` picks a helper by
 * the operator's name, and the helpers that set a position go through `StartLine`, which keeps the
 * text and line matrices equal and counts the change. "TD" also writes the leading into the
 * graphics state, where `TextParamsNextLine` reads it.
 */
#include "reflow/content/tokens/text_params.h"

#include "reflow/content/geometry/fixed_matrix.h"
#include "sdk/kest_view.h"

namespace {

void StartLine(s_textparams_cxdsew& params, const KSFixedMatrix& matrix) {
  params.textMatrix = params.lineMatrix = matrix;
  ++params.changeCount;
}

// The offset counts from the start of the current line and not from the text shown since, so
// successive moves add up.
void MoveLine(s_textparams_cxdsew& params, KSFixed dh, KSFixed dv) {
  StartLine(params, FixedMatrix_Concat(params.lineMatrix, FixedMatrix_Translate(kFixedIdentity, dh, dv)));
}

void BeginText(s_textparams_cxdsew& params, int32_t offset) {
  params.objectStart = offset;
  StartLine(params, kFixedIdentity);
  if (++params.depth != 1) KVAlertNote("BT inside a BT");
}

void EndText(s_textparams_cxdsew& params) {
  if (params.depth == 0) KVAlertNote("ET outside a BT-ET");
  // Text objects do not nest, so a stray operator is reported once and does not upset those that follow.
  params.depth = 0;
  params.objectStart = -1;
  ++params.changeCount;
}

bool SetMatrix(s_textparams_cxdsew& params, const TokenRing& ring) {
  const auto matrix = MatrixOperands(ring);
  // Bad operands leave both matrices and the change count as they were.
  if (matrix) {
    StartLine(params, *matrix);
  } else {
    KVAlertNote("Page Content Parse Failure: Bad token before Tm");
  }
  return matrix.has_value();
}

}  // namespace

void TextParamsInitxx(s_textparams_cxdsew& params) {
  params = {.textMatrix = kFixedIdentity, .lineMatrix = kFixedIdentity, .changeCount = 1};
}

bool TextParamsUpdate(s_textparams_cxdsew& params, gs_s& state, const TokenRing& ring) {
  if (ring.Current().kind != TokenKind::kOperator) return false;
  const std::string_view name = ring.Current().Text();
  if (name == "Tm") return SetMatrix(params, ring);

  if (name == "Td" || name == "TD") {
    // The last operand lies nearest to the operator: for "3 -14 TD", `Back(1)` is -14 and
    // `Back(2)` is 3. One that is no number counts as 0.
    const KSFixed dv = GetFixedFromToken(ring.Back(1)).value_or(0);
    MoveLine(params, GetFixedFromToken(ring.Back(2)).value_or(0), dv);
    if (name == "TD") state.nextLineOffset = dv;
  } else if (name == "T*") {
    TextParamsNextLine(params, state);
  } else if (name == "BT") {
    BeginText(params, ring.Current().start);
  } else if (name == "ET") {
    EndText(params);
  } else {
    return false;
  }
  return true;
}

void TextParamsNextLine(s_textparams_cxdsew& params, const gs_s& state) { MoveLine(params, 0, state.nextLineOffset); }
