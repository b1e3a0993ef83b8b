// Where a line may end: the classes and the pair table of UAX #14.
#pragma once

#include <string_view>

#include "sdk/types.h"

enum class CClass : int32_t {
  kOP,  ///< Opening punctuation.
  kCL,  ///< Closing punctuation.
  kQU,  ///< Quotation.
  kGL,  ///< Glue.
  kNS,  ///< Non-starter.
  kEX,  ///< Exclamation or interrogation.
  kSY,  ///< Slash.
  kIS,  ///< Infix numeric separator.
  kPR,  ///< Numeric prefix.
  kPO,  ///< Numeric postfix.
  kNU,  ///< Numeric.
  kAL,  ///< Alphabetic, and whatever has no other class.
  kID,  ///< Ideographic.
  kIN,  ///< Inseparable.
  kHY,  ///< Hyphen.
  kBA,  ///< Break after.
  kBB,  ///< Break before.
  kB2,  ///< Break on either side.
  kZW,  ///< Zero-width space.
  kCM,  ///< Combining mark or control character.
  kSpace = 21,
  kCR,
  kLF,
  kBK,  ///< Mandatory break.
  kHighSurrogate,
  kLowSurrogate,
  kNone,  ///< There is no previous character.
};

/// Japanese typesetting also keeps small kana off the start of a line, and currency signs off its end.
CClass CharClassFromUCS(char16_t unit, bool japanese = false);
CClass CharClassFromPDFDoc(uint8_t byte);
/// The class of the first character that `codes` show in `font`.
CClass CharClassFromPDFont(std::string_view codes, PDFont font);

bool IsBreakOpportunity(CClass before, CClass after, bool spacesBetween = false);
