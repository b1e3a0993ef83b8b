#include "reflow/content/tokens/token.h"

#include "reflow/content/geometry/fixed_math.h"
#include "sdk/kest_support.h"

std::optional<KSFixed> GetFixedFromToken(const _t_Token& token) {
  if (!token.IsNumber()) return std::nullopt;
  return token.kind == TokenKind::kInteger ? IntToFixed(token.value) : token.value;
}

std::optional<float> GetFloatFromToken(const _t_Token& token) {
  if (!token.IsNumber()) return std::nullopt;
  return static_cast<float>(token.kind == TokenKind::kInteger ? token.value : KSFixedToDouble(token.value));
}
