// Reads the arrays of a page's text-showing operations before the library reads its content. Private to this folder.
//
// The library's lexer makes an object of every string and number of such an array, which in a book that is kerned by
// its word processor is most of what a page holds. The reading takes those arrays out of the content, each with its
// operator, and puts a marked-content point in its place; the interpreter, meeting the point, shows the array's strings
// and moves by its numbers through the library's own operators. It reads no further than it is sure that the library
// reads as it does: a page that it is not sure of is left to the library whole, and an array whose strings it cannot
// decode with certainty is left in place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The tag of the marked-content point that stands for a text array; the array's number follows it.
inline constexpr std::string_view kTextArrayTag = "KxTextArray";

/// One string or number of a text array.
struct TextArrayElement {
  const char* bytes = nullptr;  ///< Where it is a string, what it decodes to.
  uint32_t length = 0;
  int32_t number = -1;  ///< Where it is a number, the place of its spelling in `TextArrays::numbers`.

  bool IsString() const { return number < 0; }
  std::string_view String() const { return {bytes, length}; }
};

struct TextArrays {
  /// Where an array's elements lie among those of all arrays.
  struct Array {
    uint32_t firstElement = 0;
    uint32_t endElement = 0;
  };

  std::string content;                     ///< With a marked-content point for each array that was taken out.
  std::vector<Array> arrays;               ///< In the order of the points' numbers.
  std::vector<TextArrayElement> elements;  ///< Of all arrays, in order.
  std::vector<std::string> numbers;        ///< Each spelling of a number once, as the content spells it.
  std::vector<char> bytes;                 ///< What the strings decode to; it never grows once reading begins.

  std::span<const TextArrayElement> ElementsOf(const Array& array) const {
    return std::span(elements).subspan(array.firstElement, array.endElement - array.firstElement);
  }
};

/// Nothing where the content holds what the reading does not follow: an inline image, optional content, a point of its
/// own with the tag above, or syntax that the library may read otherwise.
std::optional<TextArrays> TakeTextArrays(std::string_view content);

}  // namespace host
