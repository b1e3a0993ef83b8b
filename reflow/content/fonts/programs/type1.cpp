#include "reflow/content/fonts/programs/type1.h"

GlyphEncoding ParseType1Ex(StmReadProc program) {
  _t_StmTokenizer tokenizer(std::move(program));
  StmTokenRing tokens;
  GlyphEncoding encoding;
  while (tokens.Advance(tokenizer) == StmResult::kToken && !tokens.Back(0).IsKeyword("eexec")) {
    if (tokens.Back(0).IsKeyword("StandardEncoding")) return GlyphEncoding(StandardEncoding());

    // An entry reads "dup 65 /A put".
    const _t_StmToken& code = tokens.Back(2);
    const std::optional<std::string_view> glyph = tokens.Back(1).Name();
    if (tokens.Back(3).IsKeyword("dup") && code.kind == StmTokenKind::kInteger && glyph &&
        tokens.Back(0).IsKeyword("put")) {
      encoding.Set(code.value, *glyph);
    }
  }
  return encoding;
}
