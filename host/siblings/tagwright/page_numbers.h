// Numbers that count pages, in digits or in roman numerals, and texts that read alike once their numbers are masked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::tagwright {

/// In digits, of a page or a line.
inline constexpr size_t kLongestNumber = 5;

/// A text with its numbers masked, so that the lines of a running head read alike from page to page.
struct MaskedText {
  /// Without blanks, each number as '#'; a '#' or a backslash of the text's own has a backslash before it.
  std::u16string text;
  std::vector<std::u16string> numbers;  ///< Those that the '#'s stand for, in order.
};

/// The value of a well-formed roman numeral of one case, such as "xiv" or "XIV"; "civil" and "ill" are words. Front
/// matter never runs to four hundred pages, so D and M are not among its letters, and "mix" is a word too.
std::optional<long> RomanValue(std::u16string_view word);

/// A number that may count pages: whole, in digits or in roman numerals.
std::optional<long> PageNumberOf(std::u16string_view number);

/// Numbers in digits are one with their decimals and thousands, as in "0.75" or "2,650"; a word is a roman numeral
/// only on its own, so that the "rd" of "3rd" stays a word.
MaskedText MaskNumbers(std::u16string_view text);

/// A page number alone, such as "12", "- 12 -" or "[xi]".
bool IsNumberAlone(const MaskedText& masked);

}  // namespace host::tagwright
