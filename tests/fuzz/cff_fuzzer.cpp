/*
 * Gives the input to both CFF parsers with one font record, then reads it as a charstring until
 * the tokenizer reports kUnterminated.
 */
#include "reflow/content/fonts/programs/cff_encoding.h"
#include "reflow/content/fonts/programs/cff_tokenizers.h"
#include "tests/fuzz/fuzz_support.h"

void FuzzOne(std::string_view input) {
  _t_CFFFont font;
  ParseCFF1Ex(font, input);
  ParseCFF1(font, input);

  _t_CSTokenizer charstring(input);
  for (_t_CSToken token; charstring.NextCSToken(token) != CFFResult::kUnterminated;) CFFOperandToFixed(token);
}
