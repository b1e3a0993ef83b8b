/*
 * Turns number tokens into fixed or floating values, and gives nothing for other kinds.
 */
#include "reflow/content/tokens/token.h"

#include "foundation/util/rounding.h"
#include "reflow/content/geometry/fixed_math.h"

std::optional<KSFixed> GetFixedFromToken(const _t_Token& token) {
  if (!token.IsNumber()) return std::nullopt;
  // A real is in 16.16 already, so only an integer is scaled: 3 becomes 196608.
  return token.kind == TokenKind::kInteger ? IntToFixed(token.value) : token.value;
}

std::optional<float> GetFloatFromToken(const _t_Token& token) {
  if (!token.IsNumber()) return std::nullopt;
  return token.kind == TokenKind::kInteger ? static_cast<float>(token.value) : FixedToFloat(token.value);
}
