// The labels that a list item begins with: a bullet, or a number, letter or roman numeral that a stop or a
// parenthesis sets off.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host::tagwright {

/// How a list counts. A letter such as "i" may be read either as a letter or as a roman numeral.
enum class Counting { kNone, kDecimal, kLowerAlpha, kUpperAlpha, kLowerRoman, kUpperRoman };

struct Label {
  char16_t bullet = 0;   ///< For a label that does not count.
  char16_t opening = 0;  ///< "(" or nothing.
  char16_t closing = 0;  ///< "." or ")".
  std::optional<int32_t> decimal;
  std::optional<int32_t> alpha;  ///< 1 for "a" or "A".
  std::optional<int32_t> roman;
  bool upper = false;

  /// Whether the items of one list could bear both: the same bullet, or numbers set off alike.
  bool SharesFormWith(const Label& other) const;
  std::optional<int32_t> NumberAs(Counting counting) const;
};

/// The level of a list at which a page ends, for a list on the next page to go on with it. Measures are in the space
/// in which its text runs to the right.
struct ListTail {
  Label label;
  double labelLeft = 0;
  double textLeft = 0;
  double size = 0;
  /// The page ends within the text of its last item, which stands from `itemTextLeft`.
  bool itemGoesOn = false;
  double itemTextLeft = 0;
};

/// `token` is what stands before the first gap of a line. Nothing when it is no label.
std::optional<Label> ReadLabel(std::u16string_view token);

/// The value of the structure attribute ListNumbering (ISO 32000-2, 14.8.5.5) for labels of this bullet or counting;
/// null for none that it names.
const char* ListNumberingOf(char16_t bullet, Counting counting);

}  // namespace host::tagwright
