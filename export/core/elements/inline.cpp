/*
 * In the writing pass, wraps content in braces so that its formatting ends with the group; the
 * collecting pass writes nothing.
 */
#include "export/core/elements/inline.h"

bool RTFInlineLSE::Enter(RTFContext& ctx) {
  if (ctx.collecting) return true;
  ctx.server.insideInlineGroup = true;
  CopyTag(ctx, '{' + Props().GetElementProperty(ctx), CopyMode::kGroupStart);
  return true;
}

void RTFInlineLSE::Exit(RTFContext& ctx) {
  if (ctx.collecting) return;
  CopyTag(ctx, "}", CopyMode::kGroupStart);
  ctx.server.insideInlineGroup = false;
}
