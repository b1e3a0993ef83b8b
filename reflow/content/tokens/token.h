// The lexical tokens of a content stream, and the ring that keeps the latest of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sdk/types.h"

enum class TokenKind : uint8_t {
  kEnd = 0,
  kInteger = 1,
  kReal = 2,
  kOperator = 4,  ///< Any other word, or a lone closing bracket or brace.
  kName = 5,
  kComment = 6,
  kString = 7,       ///< A whole string.
  kStringStart = 8,  ///< "(" or "<", when strings come in chunks.
  kStringEnd = 9,
  kStringByte = 10,  ///< One decoded byte, which spans the whole escape or both digits.
  kDictStart = 11,
  kDictEnd = 12,
  kArrayStart = 14,
  kArrayEnd = 15,
  kInlineImage = 18,  ///< From "BI" through "EI".
};

/// A decoded byte of a string, and the place of the bytes that show it in the stream.
struct StringByte {
  uint8_t value = 0;
  int32_t start = 0;
  int32_t end = 0;
};

struct _t_Token {
  static constexpr size_t kMaxLength = 510;

  TokenKind kind = TokenKind::kEnd;
  bool overflow = false;  ///< The text of a string or comment was cut.
  /// An integer, a real in 16.16, the uncut length of a comment, or else the length of the text.
  int32_t value = 0;
  int32_t start = 0;  ///< The offset of its first byte in the stream.
  int32_t end = 0;    ///< The offset behind its last byte.
  size_t length = 0;
  std::array<char, kMaxLength + 1> text{};  ///< Terminated. Strings and names are decoded; a name keeps its slash.

  std::string_view Text() const { return {text.data(), length}; }
  /// The text of a name without its slash.
  const char* Name() const { return text.data() + (length > 0 ? 1 : 0); }
  bool IsNumber() const { return kind == TokenKind::kInteger || kind == TokenKind::kReal; }
  bool IsOperator(std::string_view name) const { return kind == TokenKind::kOperator && Text() == name; }
  bool IsName(std::string_view name) const { return kind == TokenKind::kName && Name() == name; }
  /// Becomes the token of a string's byte, as the tokenizer gives it.
  void SetStringByte(const StringByte& byte) {
    kind = TokenKind::kStringByte;
    overflow = false;
    value = 1;
    start = byte.start;
    end = byte.end;
    length = 1;
    text[0] = static_cast<char>(byte.value);
    text[1] = '\0';
  }
};

/// Nothing when the token is no number. An integer saturates.
std::optional<KSFixed> GetFixedFromToken(const _t_Token& token);
std::optional<float> GetFloatFromToken(const _t_Token& token);

/// The last tokens read, so that an operator finds its operands behind it.
class TokenRing {
 public:
  static constexpr size_t kSize = 8;

  /// The token `n` places before the current one. `kSize` places wrap around.
  const _t_Token& Back(size_t n) const { return tokens_[(index_ - n) % kSize]; }
  const _t_Token& Current() const { return Back(0); }
  /// Makes the oldest token the current one, to be overwritten.
  _t_Token& Advance() { return tokens_[++index_ % kSize]; }

 private:
  std::array<_t_Token, kSize> tokens_;
  size_t index_ = 0;
};
