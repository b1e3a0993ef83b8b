// Numbers that count pages, in digits or in roman numerals, texts that end in them as entries of contents and indexes
// do, and texts that read alike once their numbers are masked.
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
/// The same in digits alone, as the cell of a contents entry that holds nothing but its page is read.
std::optional<long> PageNumberInDigits(std::u16string_view number);

/// The page number that a contents entry's cell of its own holds, after leaders if it has any.
std::optional<long> PageNumberAfterLeaders(std::u16string_view cell);

/// Whether the text ends in leaders, four dots at least, with or without blanks between them.
bool EndsInLeaders(std::u16string_view text);

/// Whether the text ends in leaders, four dots at least, and a page number, as an entry of a table of contents does; a
/// page of the front matter is numbered in lowercase roman numerals.
bool EndsInLeadersAndPageNumber(std::u16string_view text);

/// Whether the words end in the number of a page that they refer to, or a range of pages, after a word, after leaders
/// or after other such numbers, as an entry of an index does, or in one with a comma after it, as the pages of an entry
/// that runs on to the next line do; a number alone is none.
bool EndsInPageNumbers(std::u16string_view words);

/// Whether the words are page numbers and nothing else, as those of an index entry that stand apart from its words.
bool IsPageNumbersAlone(std::u16string_view words);

/// Numbers in digits are one with their decimals and thousands, as in "0.75" or "2,650"; a word is a roman numeral
/// only on its own, so that the "rd" of "3rd" stays a word.
MaskedText MaskNumbers(std::u16string_view text);

/// A page number alone, such as "12", "- 12 -" or "[xi]".
bool IsNumberAlone(const MaskedText& masked);

}  // namespace host::tagwright
