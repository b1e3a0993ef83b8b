/*
 * Runs the input through the Type 1 parser and then, from the start again, through the tokenizer
 * alone, with decryption switched on where the program's keywords call for it.
 */
#include "reflow/content/fonts/programs/type1.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// The encoding's parser stops where the encryption begins; this goes on.
void TokenizeWholeProgram(std::string_view program) {
  _t_StmTokenizer tokenizer(ReadFrom(program));
  for (StmTokenRing tokens; tokens.Advance(tokenizer) == StmResult::kToken;) {
    GetFixedFromStmToken(tokens.Back(0));
    GetFloatFromStmToken(tokens.Back(0));
    if (tokens.Back(0).IsKeyword("eexec")) tokenizer.SetEExecDecrypt(INT32_MAX, -1);
    // Back(1) and Back(2) are the tokens before RD: for "5 23 RD" they are 23 and 5.
    if (tokens.Back(0).IsKeyword("RD")) tokenizer.SetCharstringDecrypt(tokens.Back(1).value, tokens.Back(2).value);
  }
}

}  // namespace

void FuzzOne(std::string_view input) {
  ParseType1Ex(ReadFrom(input));
  TokenizeWholeProgram(input);
}
