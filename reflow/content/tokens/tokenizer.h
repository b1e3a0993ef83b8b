// Splits a content stream into tokens that know their place in it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/memory/cmi_alloc.h"
#include "reflow/content/streams/istream.h"
#include "reflow/content/tokens/token.h"

/// With an error the token is incomplete, and the reader must stop or restream.
enum class TokenResult : int32_t {
  kToken = 0,
  kEnd = 1,
  kTokenTooLong = -4,
  kUnendedString = -5,
  kBadHexDigit = -6,
  kBadImageFilter = -11,
  kUnknownImageFilter = -12,
  kUnfilteredImage = -13,
  kUnendedImage = -14,
  kBadBase85End = -15,
};

class _t_Tokenizer;

/// Consumes an inline image, from behind "BI" through "EI", with `GetChar`.
using InlineImageProc = void (*)(_t_Tokenizer& tokenizer, void* data);

struct TokenizerOptions {
  /// Strings come as a start, one token for each byte and an end, so their length has no limit.
  bool stringChunks = false;
  bool reportComments = false;
  /// An odd last digit of a hexadecimal string is dropped, not padded.
  bool dropOddHexDigit = false;
  /// Without it, only images with a hexadecimal or base-85 filter can be read.
  InlineImageProc inlineImageProc = nullptr;
  void* inlineImageData = nullptr;
};

/// It does not own its stream.
class _t_Tokenizer : public CmiAlloc {
 public:
  /// `stream` is at its start.
  _t_Tokenizer(_t_istream& stream, const TokenizerOptions& options) : stream_(&stream), options_(options) {}

  TokenResult NextToken(_t_Token& token);
  /// As `NextToken`, but "BI" is an operator.
  TokenResult ReadToken(_t_Token& token);
  /// The next byte, or `_t_istream::kEnd`.
  int GetChar();
  /// Goes on at `offset` of `stream`, which may be the present one.
  void Restream(_t_istream& stream, int32_t offset);
  /// Inside a string in chunks: the bytes that follow, as `NextToken` would give them, as far as the buffer holds
  /// them and each stands for itself or is a pair of hexadecimal digits. It stops short of the end of the string, of an
  /// escape, a line end or white space, which `NextToken` reads, or `TakeStringEnd` the end. The count of bytes
  /// decoded into `bytes`.
  size_t ReadStringRun(std::span<StringByte> bytes);
  /// Inside a string in chunks: whether the buffer holds the bracket that closes it next.
  bool StringEndsNext() const;
  /// When it does: takes it, as `NextToken` would.
  void TakeStringEnd(_t_Token& token);
  /// Right after the start of a string in chunks: the byte that begins the token behind the string. Nothing is
  /// consumed.
  int PeekBehindString();

  // Each skips through the closing bracket, and gives `kToken` when it has reached it.

  /// After a "<<".
  TokenResult SkipDict();
  /// After a "[".
  TokenResult SkipArray();
  /// The rest of the array of which `token`, the one read last, is an element.
  TokenResult SkipArrayUsingToken(const _t_Token& token);
  /// Images cannot be skipped without being read: this only beeps, and gives `kEnd`.
  TokenResult SkipInlineImage();

 private:
  enum class StringState : uint8_t { kOutside, kLiteral, kHex };

  /// Results of reading a string's next byte that are no byte.
  static constexpr int kStringEnded = -2;
  static constexpr int kNotHex = -3;

  int PeekChar();
  bool TakeChar(int wanted);
  int32_t Position() const { return bufferStart_ + index_; }
  void MoveTo(int32_t offset);
  void SkipBlanks();

  TokenResult ReadOutsideString(_t_Token& token);
  TokenResult ReadComment(_t_Token& token);
  TokenResult ReadWord(_t_Token& token, int first);
  TokenResult BeginString(_t_Token& token, StringState state);
  TokenResult ReadStringChunk(_t_Token& token);
  int ReadStringByte();
  int ReadLiteralByte();
  int ReadEscaped(int first);
  int ReadHexByte();
  size_t ReadLiteralRun(std::span<StringByte> bytes);
  size_t ReadHexRun(std::span<StringByte> bytes);
  TokenResult SkipThrough(TokenKind closing);

  _t_istream* stream_;
  TokenizerOptions options_;
  StringState string_ = StringState::kOutside;
  int32_t parentheses_ = 0;  ///< Those open inside a literal string.

  std::array<char, 4000> buffer_{};
  int32_t bufferStart_ = 0;  ///< The offset of its first byte in the stream.
  int32_t bufferLength_ = 0;
  int32_t index_ = 0;
};
