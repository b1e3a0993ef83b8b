// Page content, through the tokenizer in each of its modes and through the cursor.

#include <cstdlib>
#include <memory>

#include "reflow/content/streams/memory_istream.h"
#include "reflow/content/tokens/bdc_scan.h"
#include "reflow/content/tokens/token_cursor.h"
#include "sdk/kest_view.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// Patches rely on tokens that are not empty, lie inside the data and follow each other.
void Tokenize(std::string_view input, const TokenizerOptions& options) {
  MemoryIStream stream{miString(input)};
  _t_Tokenizer tokenizer(stream, options);
  int32_t position = 0;
  for (_t_Token token; tokenizer.NextToken(token) == TokenResult::kToken; position = token.end) {
    if (token.start < position || token.end <= token.start || token.end > std::ssize(input)) std::abort();
  }
}

void Walk(std::string_view input) {
  auto stream = std::make_unique<MemoryIStream>(miString(input));
  auto tokenizer = std::make_unique<_t_Tokenizer>(*stream, TokenizerOptions{.stringChunks = true});
  TokenStuffRec tokens;
  tokens.SetTokenizer(std::move(tokenizer), std::move(stream));
  _t_patch_istream output;
  while (tokens.NextOrEnd()) {
    if (tokens.CurrentTokenType() == TokenKind::kDictStart) ScanMarkedContentProperties(tokens);
    if (tokens.CurrentTokenIsOp("BMC")) tokens.SkipMarkedContentThruEMC_Deleting(output);
    if (tokens.CurrentTokenIsOp("BT") && tokens.PreviousTokenIsName()) tokens.ConsumeBTET();
    if (tokens.CurrentTokenIsPathOp()) tokens.ConsumePath();
  }
  GraphicsState2CharStar(tokens.GraphicsState());
  output.SetSource(tokens.DestroyTokenizer());
  IStream_ReadAll(output);
}

}  // namespace

void FuzzOne(std::string_view input) {
  Tokenize(input, {.reportComments = true});
  Tokenize(input, {.stringChunks = true, .dropOddHexDigit = true});
  // There is no viewer to show the notes on malformed content.
  static HFTEntry viewer[KestViewTable::kLastEntry + 1];
  viewer[KVAlertNote.kNumber] = reinterpret_cast<HFTEntry>(+[](const char* /*message*/) {});
  gKestViewHFT = viewer;
  Walk(input);
}
