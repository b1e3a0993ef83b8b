// The tokens of Type 1 font programs and of CMaps.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

enum class StmTokenKind : uint8_t {
  kEnd = 0,
  kInteger = 1,
  kReal = 2,
  kKeyword = 4,
  kName = 5,
  kString = 7,
  kDictBegin = 10,
  kDictEnd = 11,
  kArrayBegin = 14,
  kArrayEnd = 15,
  kInlineImage = 18,
  kCharstring = 21,
};

enum class StmResult : int32_t { kToken = 0, kEnd = 1, kTooLong = -4, kUnterminated = -5 };

struct _t_StmToken {
  StmTokenKind kind = StmTokenKind::kEnd;
  /// As written, a name with its slash; of a string or a charstring, the decoded bytes.
  miString text;
  int32_t value = 0;  ///< An integer's value, or a real's as `KSFixed`. Both saturate.
  size_t start = 0;
  size_t end = 0;

  bool IsKeyword(std::string_view word) const { return kind == StmTokenKind::kKeyword && text == word; }
  /// A name's text without its slash; nothing for other tokens.
  std::optional<std::string_view> Name() const;
};

std::optional<KSFixed> GetFixedFromStmToken(const _t_StmToken& token);
std::optional<float> GetFloatFromStmToken(const _t_StmToken& token);

/// Fills the buffer as far as it can and returns the count, 0 at the end of the data.
using StmReadProc = std::function<int32_t(std::span<char> buffer)>;

/// Neither of these owns its source.
StmReadProc ReadHostStreamProc(KSStm stream);
StmReadProc ReadHostFileProc(KSFile file);

class _t_StmTokenizer {
 public:
  explicit _t_StmTokenizer(StmReadProc read) : read_(std::move(read)) {}

  StmResult NextStmToken(_t_StmToken& token);

  // Each decrypts the next `count` bytes after the current token's delimiter, and drops the first `skip` of them (4
  // when it is negative). A charstring then comes as one token.
  void SetEExecDecrypt(int32_t count, int32_t skip);
  void SetCharstringDecrypt(int32_t count, int32_t skip);

 private:
  static constexpr int kEndOfData = -1;

  /// One layer of the Type 1 format's encryption.
  struct Cipher {
    int32_t remaining = 0;
    uint16_t key = 0;

    uint8_t Decrypt(uint8_t byte);
  };

  int NextChar();
  bool FillBuffer();
  void PushBack(int c);
  /// Reads the next character only when it is `expected`.
  bool Accept(char expected);
  int NextVisibleChar();
  void DropLeadIn(int32_t skip);

  StmResult ReadToken(int first, _t_StmToken& token);
  StmResult ReadCharstring(_t_StmToken& token);
  StmResult ReadLiteralString(miString& text);
  void ReadEscape(miString& text);
  StmResult ReadHexString(miString& text);
  StmResult ReadRun(int first, _t_StmToken& token);
  void ReadInlineImage(miString& text);

  StmReadProc read_;
  Cipher eexec_;
  Cipher charstring_;
  std::array<char, 600> buffer_{};
  size_t buffered_ = 0;
  size_t bufferIndex_ = 0;
  size_t position_ = 0;
  int pushedBack_ = kEndOfData;
};

/// The latest tokens of a scan, for operators that take the operands before them.
class StmTokenRing {
 public:
  /// Reads one more.
  StmResult Advance(_t_StmTokenizer& tokenizer) {
    current_ = (current_ + 1) % kSize;
    return tokenizer.NextStmToken(tokens_[current_]);
  }

  /// The current token for 0, the one before it for 1, and so on up to 7.
  const _t_StmToken& Back(size_t distance) const { return tokens_[(current_ + kSize - distance) % kSize]; }

 private:
  static constexpr size_t kSize = 8;

  std::array<_t_StmToken, kSize> tokens_;
  size_t current_ = 0;
};
