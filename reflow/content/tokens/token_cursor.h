// The cursor with which the layout walks a page's content.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reflow/content/streams/patch_istream.h"
#include "reflow/content/tokens/graphics_state.h"
#include "reflow/content/tokens/operators.h"
#include "reflow/content/tokens/text_params.h"
#include "reflow/content/tokens/token.h"
#include "reflow/content/tokens/tokenizer.h"

/// Keeps the last tokens, and follows the graphics and text state. Strings come in chunks. Compatibility sections are
/// taken out of the stream when the first is met, so offsets refer to the stream that `DestroyTokenizer` hands back.
///
/// The quote operators act before the string that they show. So the move to the next line, and the spacings of the
/// double quote, are in the state from the start of that string on.
class TokenStuffRec {
 public:
  /// Reads `stream`, with the resources of `page` for its inline images.
  void CreateTokenizer(std::unique_ptr<_t_istream> stream, PDPage page);
  /// `tokenizer` reads `stream`. Raises when there is one already.
  void SetTokenizer(std::unique_ptr<_t_Tokenizer> tokenizer, std::unique_ptr<_t_istream> stream);
  /// Ends the reading, and hands over the stream.
  std::unique_ptr<_t_istream> DestroyTokenizer();
  _t_istream* GetStream() const { return stream_.get(); }

  // Reading

  TokenResult Next();
  /// False at the end of the data. Raises when the data cannot be split into tokens.
  bool NextOrEnd();
  /// Raises at the end of the data too.
  void NextNoErr();
  /// Inside a string: its next byte, which is then the current token. Nothing when the next token is another, which is
  /// then the current one, or at the end of the data. Raises as `NextOrEnd`.
  std::optional<StringByte> NextStringByte();
  /// Goes on at `offset`, where an operator's operands start. The caller restores the state that it saved there.
  void Restream(int32_t offset);

  // The tokens read. Only the last `TokenRing::kSize` can be reached.

  const _t_Token& T() const { return ring_.Current(); }
  const _t_Token& Tn(size_t n) const { return ring_.Back(n); }
  const _t_Token& PreviousToken(size_t n) const { return Tn(n); }
  TokenKind CurrentTokenType() const { return T().kind; }
  int32_t CurrentTokenFirstIndex() const { return T().start; }
  int32_t CurrentTokenLastIndexPlusOne() const { return T().end; }
  int32_t PreviousTokenFirstIndex(size_t n) const { return Tn(n).start; }
  std::string_view CurrentTokenAsString() const { return T().Text(); }
  std::string_view PreviousTokenAsString() const { return Tn(1).Text(); }
  /// The end of the last operator or inline image before the current token: all operands lie behind it.
  int32_t OperandsStart() const { return operandsStart_; }
  /// The bytes of the strings among the current operator's operands.
  int32_t OperandStringBytes() const { return operandStringBytes_; }
  /// The first `kKeptStringBytes` of them, decoded.
  std::string_view OperandStrings() const { return {operandStrings_.data(), operandStrings_.size()}; }
  static constexpr size_t kKeptStringBytes = 256;

  bool CurrentTokenIs(std::string_view text) const { return T().Text() == text; }
  bool CurrentTokenIsNumber() const { return T().IsNumber(); }
  bool CurrentTokenIsOp() const { return T().kind == TokenKind::kOperator; }
  bool CurrentTokenIsOp(std::string_view name) const { return T().IsOperator(name); }
  bool CurrentTokenIsName() const { return T().kind == TokenKind::kName; }
  bool CurrentTokenIsName(std::string_view name) const { return T().IsName(name); }
  bool PreviousTokenIsName() const { return Tn(1).kind == TokenKind::kName; }
  bool PreviousTokenIsName(std::string_view name) const { return Tn(1).IsName(name); }
  bool CurrentTokenIsGSOp() const { return traits_.kind == OperatorClass::kState; }
  bool CurrentTokenIsPaintOp() const;
  /// The number of operands, when it constructs a path.
  std::optional<size_t> CurrentTokenIsPathOp() const;
  /// Any standard operator but "BX" and "EX".
  bool CurrentTokenIsOp_NoBXEX() const;
  /// The offset of a path operator's first operand; 0 for "h" and any other token.
  int32_t Token_PathOpArgStart() const;

  // These raise when the token is of another kind.

  KSFixed CurrentTokenAsFixed() const;
  int32_t CurrentTokenAsInteger() const;
  KSAtom CurrentTokenAsNameAtom() const;

  // These pass the cursor by: the current token and the state stay as they are.

  TokenResult SkipDict();
  TokenResult SkipArray();
  TokenResult SkipArrayUsingToken();

  /// From the start of a string to its end.
  void ConsumeString();
  /// Up to "ET", which is then the current token.
  void ConsumeBTET();
  /// Up to the first operator that does not construct the path, which is then the current token.
  void ConsumePath();
  /// From "BDC" or "BMC" up to its "EMC", which is then the current token.
  TokenResult SkipMarkedContentThruEMC();
  /// The same, with patches that delete everything in between but the operators that set state.
  TokenResult SkipMarkedContentThruEMC_Deleting(_t_patch_istream& out);

  // State

  const gs_s& GraphicsState() const { return states_.Top(); }
  const GraphicsStateQ& GraphicsStates() const { return states_; }
  void SetGS(const gs_s& level) { states_.Top() = level; }
  GraphicsStateQ CreateDuplicateGraphicsStateQ() const { return states_; }
  void ReplaceGraphicsStateQ(GraphicsStateQ stack) { states_ = std::move(stack); }
  const s_textparams_cxdsew& TextParams() const { return textParams_; }
  void SetTextParams(const s_textparams_cxdsew& params) { textParams_ = params; }

 private:
  void FixBX(const _t_Token& bx);
  void FollowToken();
  const StringByte& TakeRunByte();
  void ApplyQuoteOperator();
  void TakeOperandStrings();
  TokenResult SkipMarkedContent(_t_patch_istream* deleteFrom);

  /// The string's bytes that the tokenizer has decoded ahead, which are yet to become tokens.
  std::array<StringByte, 32> run_{};
  size_t runNext_ = 0;
  size_t runEnd_ = 0;
  std::unique_ptr<_t_istream> stream_;
  std::unique_ptr<_t_Tokenizer> tokenizer_;
  TokenRing ring_;
  OperatorTraits traits_;  ///< Of the current token.
  int32_t operandsStart_ = 0;
  int32_t lastOperatorEnd_ = 0;
  int32_t pendingStringBytes_ = 0;
  int32_t operandStringBytes_ = 0;
  std::string pendingStrings_;
  std::string operandStrings_;
  bool inArray_ = false;
  GraphicsStateQ states_;
  s_textparams_cxdsew textParams_;
};

/// Shows `message` as a debug note, and raises the host's error for a bad operand.
[[noreturn]] void TokenStuff_RaiseParameterError(const char* message);
