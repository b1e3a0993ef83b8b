// The tokens of the Compact Font Format's DICTs and of its charstrings.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/byte_reader.h"
#include "foundation/memory/containers.h"
#include "sdk/types.h"

enum class CFFTokenKind : uint8_t {
  kNumber = 1,
  kOperator = 2,
  kMaskOperator = 3,  ///< In charstrings only.
  kReal = 4,          ///< In DICTs only.
};

enum class CFFResult : int32_t { kToken = 0, kEnd = 1, kUnknownOperator = -4, kUnterminated = -5 };

struct _t_CFFToken {
  CFFTokenKind kind = CFFTokenKind::kNumber;
  int32_t value = 0;  ///< A number, a mask's bits, or the length of a real's `text`.
  miString text;      ///< An operator's name, or the bytes that hold a real's nibbles.
};
using _t_CSToken = _t_CFFToken;

/// A number or a real; 0 for an operator.
KSFixed CFFOperandToFixed(const _t_CFFToken& token);

/// What the two tokenizers share. Neither owns its data. A read after the one that met the end is `kUnterminated`.
class CFFTokenizerBase {
 protected:
  explicit CFFTokenizerBase(std::string_view data) : data_(data) {}
  ~CFFTokenizerBase() = default;

  CFFResult Next(_t_CFFToken& token);
  /// Reads the token that begins with `first`, which is none of the numbers that both syntaxes have.
  virtual CFFResult ReadOwnToken(uint8_t first, _t_CFFToken& token) = 0;

  CFFResult Number(int32_t value, _t_CFFToken& token);
  /// An operator that takes all the operands.
  CFFResult Operator(std::string_view name, _t_CFFToken& token);
  /// Reads the second byte of a two-byte operator.
  CFFResult EscapeOperator(std::span<const std::string_view> names, _t_CFFToken& token);

  ByteReader data_;
  int32_t lastValue_ = 0;
  int64_t operandCount_ = 0;

 private:
  std::optional<int32_t> ReadCommonNumber(uint8_t first);

  bool ended_ = false;
};

class _t_CFFTokenizer final : CFFTokenizerBase {
 public:
  explicit _t_CFFTokenizer(std::string_view dict) : CFFTokenizerBase(dict) {}

  CFFResult NextCFFToken(_t_CFFToken& token) { return Next(token); }

 private:
  CFFResult ReadOwnToken(uint8_t first, _t_CFFToken& token) override;
  CFFResult ReadReal(_t_CFFToken& token);
};

/// Counts the stem hints, since the length of a mask depends on them. It runs no subroutines.
class _t_CSTokenizer final : CFFTokenizerBase {
 public:
  explicit _t_CSTokenizer(std::string_view charstring) : CFFTokenizerBase(charstring) {}

  CFFResult NextCSToken(_t_CSToken& token) { return Next(token); }

 private:
  CFFResult ReadOwnToken(uint8_t first, _t_CFFToken& token) override;

  int64_t stemHintCount_ = 0;
};
