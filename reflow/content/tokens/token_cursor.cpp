/*
 * Walks a content stream token by token and keeps the graphics and text state in step with it.
 * `Next` puts a token into the ring, and `FollowToken` then updates the operand offsets, the
 * collected string bytes and the state. Bytes of a string may be decoded ahead in a run, which has
 * to be used up or dropped before the tokenizer is asked again. The consuming and skipping methods
 * are built on `Next`, so state operators that they read as tokens still take effect.
 */
#include "reflow/content/tokens/token_cursor.h"

#include <algorithm>
#include <utility>

#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "reflow/content/errors/debug_note.h"
#include "reflow/content/errors/error_families.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/streams/memory_istream.h"
#include "sdk/pd_model.h"

namespace {

// Lets the image parser read through the tokenizer, so that the tokenizer stands behind the data
// when the parser is done.
int32_t TokenStuff_InlineImageByteProc(void* tokenizer) { return static_cast<_t_Tokenizer*>(tokenizer)->GetChar(); }

/// Only a parser that decodes an image's data knows where it ends.
void TokenStuff_InlineImageProc(_t_Tokenizer& tokenizer, void* data) {
  auto* page = static_cast<PDPage>(data);
  const MoxObj resources = MoxPageGetInherited(PDPageGetMoxObj(page), Resources_K);
  const ScopedStm bytes(KSByteProcStmRdOpen(&TokenStuff_InlineImageByteProc, &tokenizer));
  // Only the reading matters here, so the parsed image is destroyed at once.
  MoxObjDestroy(PDParseInlineImage(bytes.get(), PDDocGetMoxDoc(PDPageGetDoc(page)), resources));
}

// An inline image counts too, since one token spans it from "BI" through "EI".
bool EndsOperation(const _t_Token& token) {
  return token.kind == TokenKind::kOperator || token.kind == TokenKind::kInlineImage;
}

}  // namespace

void TokenStuff_RaiseParameterError(const char* message) {
  DebugKVAlertNote(message);
  RAISE_NoMessage(kErrBadOperand);
}

void TokenStuffRec::CreateTokenizer(std::unique_ptr<_t_istream> stream, PDPage page) {
  // The tokenizer refers to the stream object itself, which stays in place when its owning pointer
  // is moved.
  auto tokenizer = std::make_unique<_t_Tokenizer>(*stream, TokenizerOptions{
                                                               .stringChunks = true,
                                                               .dropOddHexDigit = true,
                                                               .inlineImageProc = &TokenStuff_InlineImageProc,
                                                               .inlineImageData = page,
                                                           });
  SetTokenizer(std::move(tokenizer), std::move(stream));
}

void TokenStuffRec::SetTokenizer(std::unique_ptr<_t_Tokenizer> tokenizer, std::unique_ptr<_t_istream> stream) {
  if (tokenizer_) RAISE_LogicError(LogicErrors::kTokenizerReset);
  tokenizer_ = std::move(tokenizer);
  stream_ = std::move(stream);
}

std::unique_ptr<_t_istream> TokenStuffRec::DestroyTokenizer() {
  // The tokenizer reads from the stream, so it goes first. Bytes decoded ahead are dropped with
  // it.
  tokenizer_.reset();
  runNext_ = runEnd_ = 0;
  return std::move(stream_);
}

TokenResult TokenStuffRec::Next() {
  if (runNext_ < runEnd_) {
    TakeRunByte();
    return TokenResult::kToken;
  }
  // Taken before `FollowToken` moves `lastOperatorEnd_` on, so an operator still sees where its
  // own operands start. In "q 5 w", "q" ends at 1, so `operandsStart_` is 1 for "5" and for "w";
  // only then does `lastOperatorEnd_` become 5.
  operandsStart_ = lastOperatorEnd_;
  traits_ = {};
  _t_Token& token = ring_.Advance();
  TokenResult result = tokenizer_->NextToken(token);
  if (result == TokenResult::kToken && token.IsOperator("BX")) {
    // This also goes back to where "BX" stood, so the next token overwrites it in the ring and
    // "BX" itself is never followed.
    FixBX(token);
    result = tokenizer_->NextToken(token);
  }
  if (result == TokenResult::kToken) FollowToken();
  return result;
}

bool TokenStuffRec::NextOrEnd() {
  const TokenResult result = Next();
  if (result != TokenResult::kToken && result != TokenResult::kEnd) RAISE_NoMessage(kErrBadToken);
  return result == TokenResult::kToken;
}

void TokenStuffRec::NextNoErr() {
  if (!NextOrEnd()) TokenStuff_RaiseParameterError("Unexpected EOF in Content Stream");
}

std::optional<StringByte> TokenStuffRec::NextStringByte() {
  // The run is refilled only when it is used up. If nothing could be decoded ahead, the string's
  // end is tried next, and then the ordinary path through `NextOrEnd`.
  if (runNext_ == runEnd_) {
    runNext_ = 0;
    runEnd_ = tokenizer_->ReadStringRun(run_);
  }
  if (runNext_ < runEnd_) return TakeRunByte();
  if (tokenizer_->StringEndsNext()) {
    // The same bookkeeping as in `Next`. `FollowToken` can be left out, since it does nothing for
    // the end of a string.
    operandsStart_ = lastOperatorEnd_;
    traits_ = {};
    tokenizer_->TakeStringEnd(ring_.Advance());
    return std::nullopt;
  }
  if (!NextOrEnd() || T().kind != TokenKind::kStringByte) return std::nullopt;
  return StringByte{static_cast<uint8_t>(T().text[0]), T().start, T().end};
}

/// The next byte of the run becomes a token, as it would have come from the tokenizer.
const StringByte& TokenStuffRec::TakeRunByte() {
  const StringByte& byte = run_[runNext_++];
  operandsStart_ = lastOperatorEnd_;
  traits_ = {};
  ring_.Advance().SetStringByte(byte);
  // The count goes on when the kept text is full: a string of 300 bytes counts 300 and keeps 256.
  ++pendingStringBytes_;
  if (pendingStrings_.size() < kKeptStringBytes) pendingStrings_.push_back(static_cast<char>(byte.value));
  return byte;
}

void TokenStuffRec::Restream(int32_t offset) {
  // What was decoded ahead or collected belongs to the old place. `offset` lies between two
  // operations, so it serves as the end of the last operator, and no array is open there.
  runNext_ = runEnd_ = 0;
  tokenizer_->Restream(*stream_, offset);
  lastOperatorEnd_ = offset;
  pendingStringBytes_ = 0;
  pendingStrings_.clear();
  inArray_ = false;
}

void TokenStuffRec::FollowToken() {
  const _t_Token& token = T();
  if (EndsOperation(token)) lastOperatorEnd_ = token.end;
  switch (token.kind) {
    case TokenKind::kOperator:
      inArray_ = false;
      traits_ = TraitsOfOperator(token.Text());
      // Done at each operator, so that one operator's strings are not counted for the next.
      TakeOperandStrings();
      GraphicsStateUpdateQ(states_, ring_);
      TextParamsUpdate(textParams_, states_.Top(), ring_);
      break;
    case TokenKind::kArrayStart:
      inArray_ = true;
      break;
    case TokenKind::kStringStart:
      // A quote operator takes a bare string, so those inside an array, as for "TJ", need no look
      // ahead.
      if (!inArray_) ApplyQuoteOperator();
      break;
    case TokenKind::kStringByte:
    case TokenKind::kString:
      pendingStringBytes_ += token.kind == TokenKind::kString ? token.value : 1;
      // Only what still fits is added: with 250 bytes kept, 6 more. The `min` keeps the unsigned
      // difference from wrapping.
      pendingStrings_.append(
          token.Text().substr(0, kKeptStringBytes - std::min(pendingStrings_.size(), kKeptStringBytes)));
      break;
    default:
      break;
  }
}

void TokenStuffRec::TakeOperandStrings() {
  operandStringBytes_ = std::exchange(pendingStringBytes_, 0);
  operandStrings_.swap(pendingStrings_);
  pendingStrings_.clear();
}

void TokenStuffRec::ApplyQuoteOperator() {
  const int quote = tokenizer_->PeekBehindString();
  if (quote != '\'' && quote != '"') return;
  gs_s& state = states_.Top();
  if (quote == '"') {
    // The current token is the string's start, so the numbers lie right behind it: `3 1 (x) "`
    // sets the word spacing to 3 and the character spacing to 1. An operand that is no number
    // leaves its spacing alone.
    state.wordSpacing = GetFixedFromToken(Tn(2)).value_or(state.wordSpacing);
    state.charSpacing = GetFixedFromToken(Tn(1)).value_or(state.charSpacing);
    ++state.textStateCount;
    ++state.changeCount;
  }
  // `TextParamsUpdate` does not handle the quotes, so the move is not made again when the operator
  // itself is read.
  TextParamsNextLine(textParams_, state);
}

/// Takes "BX", "EX" and the unknown operators between them out of the rest of the stream, in one pass.
void TokenStuffRec::FixBX(const _t_Token& bx) {
  auto cleaned = PatchedIStreamOpen();
  cleaned->AddPatch(bx.start, bx.end - bx.start, " ");
  int32_t depth = 1;
  // The end of the last operation, so that a patch takes an operator's operands along. In "BX 1 2
  // foo EX", "foo" is removed from 2 to 10 and "EX" from 10 to 13.
  int32_t runStart = bx.end;
  for (_t_Token token; tokenizer_->NextToken(token) == TokenResult::kToken;) {
    if (!EndsOperation(token)) continue;
    const OperatorClass kind = TraitsOfOperator(token.Text()).kind;
    if (kind == OperatorClass::kCompatibility || (kind == OperatorClass::kUnknown && depth > 0)) {
      cleaned->AddPatch(runStart, token.end - runStart, " ");
    }
    if (token.IsOperator("BX")) ++depth;
    // A stray "EX" must not take the depth below 0, or the next "BX" would only bring it back to 0
    // and its unknown operators would stay.
    if (token.IsOperator("EX") && depth > 0) --depth;
    runStart = token.end;
  }
  if (depth != 0) DebugKVAlertNote("Unmatched BX or EX");

  cleaned->SetSource(std::move(stream_));
  // A patched stream seeks back by reading from its start, and the layout goes back often.
  stream_ = std::make_unique<MemoryIStream>(IStream_ReadAll(*cleaned));
  // The tokenizer still refers to the old stream, which dies with `cleaned`, so it must be moved
  // over before it reads again. Nothing before `bx.start` was patched, so the offsets of earlier
  // tokens still hold.
  tokenizer_->Restream(*stream_, bx.start);
}

bool TokenStuffRec::CurrentTokenIsPaintOp() const {
  return traits_.kind == OperatorClass::kPaint || traits_.kind == OperatorClass::kClosePath;
}

// "h" gives a count of 0, which is still a value: test whether there is one, not whether it is
// zero.
std::optional<size_t> TokenStuffRec::CurrentTokenIsPathOp() const {
  if (traits_.kind != OperatorClass::kPath && traits_.kind != OperatorClass::kClosePath) return std::nullopt;
  return traits_.pathOperands;
}

bool TokenStuffRec::CurrentTokenIsOp_NoBXEX() const {
  return traits_.kind != OperatorClass::kUnknown && traits_.kind != OperatorClass::kCompatibility;
}

int32_t TokenStuffRec::Token_PathOpArgStart() const {
  return traits_.kind == OperatorClass::kPath ? Tn(traits_.pathOperands).start : 0;
}

KSFixed TokenStuffRec::CurrentTokenAsFixed() const {
  const auto value = GetFixedFromToken(T());
  // Does not return, so the value can be read below.
  if (!value) TokenStuff_RaiseParameterError("Numeric parameter required");
  return *value;
}

int32_t TokenStuffRec::CurrentTokenAsInteger() const {
  if (T().kind != TokenKind::kInteger) TokenStuff_RaiseParameterError("Integer parameter required");
  return T().value;
}

KSAtom TokenStuffRec::CurrentTokenAsNameAtom() const {
  if (!CurrentTokenIsName()) TokenStuff_RaiseParameterError("Name parameter required");
  return KSAtomFromString(T().Name());
}

TokenResult TokenStuffRec::SkipDict() { return tokenizer_->SkipDict(); }

TokenResult TokenStuffRec::SkipArray() { return tokenizer_->SkipArray(); }

TokenResult TokenStuffRec::SkipArrayUsingToken() { return tokenizer_->SkipArrayUsingToken(T()); }

void TokenStuffRec::ConsumeString() {
  NextNoErr();
  while (T().kind == TokenKind::kStringByte) NextNoErr();
  if (T().kind != TokenKind::kStringEnd) RAISE_LogicError(LogicErrors::kGotBadString);
}

void TokenStuffRec::ConsumeBTET() {
  do {
    NextNoErr();
    // Strings are read as tokens, while dictionaries and arrays are passed over without entering
    // the ring, so an "ET" inside one cannot end the loop.
    if (T().kind == TokenKind::kStringStart) ConsumeString();
    if (T().kind == TokenKind::kDictStart) SkipDict();
    if (T().kind == TokenKind::kArrayStart) SkipArray();
  } while (!CurrentTokenIsOp("ET"));
}

void TokenStuffRec::ConsumePath() {
  NextNoErr();
  while (CurrentTokenIsNumber() || CurrentTokenIsPathOp()) NextNoErr();
  // Any operator will do here, even an unknown one. Other tokens, such as a name, are errors.
  if (CurrentTokenIsOp()) return;
  DebugKVAlertNote(T().text.data());
  RAISE_ParseFailure(ParseErrors::kBadTokenInPath);
}

TokenResult TokenStuffRec::SkipMarkedContentThruEMC() { return SkipMarkedContent(nullptr); }

TokenResult TokenStuffRec::SkipMarkedContentThruEMC_Deleting(_t_patch_istream& out) { return SkipMarkedContent(&out); }

TokenResult TokenStuffRec::SkipMarkedContent(_t_patch_istream* deleteFrom) {
  // The opening operator has been read already, so its own "EMC" is the one that brings the depth
  // to -1. A nested pair goes to 1 and back to 0.
  int32_t depth = 0;
  TokenResult result = TokenResult::kToken;
  while (result == TokenResult::kToken && (result = Next()) == TokenResult::kToken) {
    if (T().kind == TokenKind::kDictStart) result = SkipDict();
    if (T().kind == TokenKind::kArrayStart) result = SkipArray();
    if (CurrentTokenIsOp("BDC") || CurrentTokenIsOp("BMC")) ++depth;
    // Leaves before the patch below, so the closing "EMC" stays in the stream, while nested ones
    // are deleted.
    if (CurrentTokenIsOp("EMC") && --depth < 0) break;
    if (deleteFrom != nullptr && EndsOperation(T()) && !CurrentTokenIsGSOp()) {
      // Starts at the operands, so none are left behind without their operator. State operators
      // stay with theirs, "q" and "Q" included.
      deleteFrom->AddPatch(operandsStart_, T().end - operandsStart_, " ");
    }
  }
  return result;
}
