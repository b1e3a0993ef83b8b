/*
 * Reads the label before a list item and tells what it could count as. ReadLabel keeps the
 * possible readings of a token side by side, since i. may be the ninth letter or the roman one,
 * and NumberAs picks the reading for a given counting. SharesFormWith tells whether two labels
 * look alike, and ListNumberingOf names the style as the ListNumbering attribute of PDF does.
 */
#include "host/siblings/tagwright/list_labels.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host/pdf/content/characters.h"

namespace host::tagwright {
namespace {

/// Glyphs that a list sets before its items, dashes included.
constexpr std::u16string_view kBullets =
    u"\u2022\u2023\u2043\u2219\u25A0\u25A1\u25AA\u25AB\u25B8\u25BA\u25C6\u25CB\u25CF\u25E6\u2605\u2713\u2714\u27A2"
    u"\u2794\u2013\u2014-*";
constexpr std::u16string_view kRound = u"\u2022\u2219\u25CF";
constexpr std::u16string_view kOpen = u"\u25CB\u25E6";
constexpr std::u16string_view kSquare = u"\u25A0\u25A1\u25AA\u25AB";
/// Longer numbers are years, amounts and the like.
constexpr size_t kMostDigits = 3;
// Enough for xxviii (28), while xxxviii (38) is one too long.
constexpr size_t kMostNumerals = 6;

bool IsOneOf(char16_t character, std::u16string_view set) { return set.find(character) != set.npos; }

std::optional<int32_t> DecimalOf(std::u16string_view text) {
  if (text.empty() || text.size() > kMostDigits || !std::ranges::all_of(text, IsDigit)) return std::nullopt;
  int32_t value = 0;
  for (const char16_t digit : text) value = value * 10 + (digit - u'0');
  return value;
}

std::u16string RomanNumeral(int32_t value) {
  constexpr std::pair<int32_t, std::u16string_view> kSteps[] = {
      {100, u"c"}, {90, u"xc"}, {50, u"l"}, {40, u"xl"}, {10, u"x"}, {9, u"ix"}, {5, u"v"}, {4, u"iv"}, {1, u"i"}};
  std::u16string numeral;
  // The steps run from the largest down with the subtractive pairs among them, so 14 gives x and
  // then iv.
  for (const auto& [step, digits] : kSteps) {
    for (; value >= step; value -= step) numeral += digits;
  }
  return numeral;
}

/// Only a numeral as it is usually written, so that a word such as "mix" or "dim" is none.
std::optional<int32_t> RomanOf(std::u16string_view text) {
  constexpr std::u16string_view kNumerals = u"ivxlc";
  constexpr int32_t kValues[] = {1, 5, 10, 50, 100};
  if (text.empty() || text.size() > kMostNumerals) return std::nullopt;
  const bool upper = IsUppercase(text[0]);
  std::u16string lowered;
  int32_t value = 0;
  for (size_t index = 0; index < text.size(); ++index) {
    const char16_t numeral = text[index];
    // Setting bit 0x20 lowers only ASCII letters, so others are turned away first, as is mixed
    // case.
    if (numeral >= 0x80 || IsUppercase(numeral) != upper) return std::nullopt;
    lowered += static_cast<char16_t>(numeral | 0x20);
    const size_t at = kNumerals.find(lowered.back());
    if (at == kNumerals.npos) return std::nullopt;
    const size_t next = index + 1 < text.size() ? kNumerals.find(static_cast<char16_t>(text[index + 1] | 0x20)) : 0;
    // A numeral before a larger one is subtracted: xiv is 10 - 1 + 5 = 14. For the last one next
    // is 0, which is never larger.
    value += next != kNumerals.npos && next > at ? -kValues[at] : kValues[at];
  }
  // Writing the value out again rejects odd spellings: iix adds up to 10, but 10 is written x.
  if (value <= 0 || RomanNumeral(value) != lowered) return std::nullopt;
  return value;
}

}  // namespace

// Compares the look and not the value: 1. and 2. match, 1. and (1) do not. Letters of one case
// match whether they read as alphabetic or roman, as a. and iv. do.
bool Label::SharesFormWith(const Label& other) const {
  if (bullet != 0 || other.bullet != 0) return bullet == other.bullet;
  return opening == other.opening && closing == other.closing && upper == other.upper &&
         decimal.has_value() == other.decimal.has_value();
}

std::optional<int32_t> Label::NumberAs(Counting counting) const {
  switch (counting) {
    case Counting::kDecimal:
      return decimal;
    case Counting::kLowerAlpha:
    case Counting::kUpperAlpha:
      // The case is not checked here; upper holds it.
      return alpha;
    case Counting::kLowerRoman:
    case Counting::kUpperRoman:
      return roman;
    case Counting::kNone:
      break;
  }
  return std::nullopt;
}

std::optional<Label> ReadLabel(std::u16string_view token) {
  if (token.size() == 1 && IsOneOf(token[0], kBullets)) return Label{.bullet = token[0]};
  Label label;
  if (token.size() < 2 || !IsOneOf(token.back(), u".)")) return std::nullopt;
  label.closing = token.back();
  token.remove_suffix(1);
  if (token.front() == u'(') {
    // An opening bracket must be closed, so (a) is read and (a. is not.
    if (label.closing != u')') return std::nullopt;
    label.opening = u'(';
    token.remove_prefix(1);
  }
  label.decimal = DecimalOf(token);
  if (token.size() == 1 && IsLetter(token[0]) && token[0] < 0x80) {
    label.upper = IsUppercase(token[0]);
    label.alpha = (token[0] | 0x20) - u'a' + 1;
  }
  label.roman = RomanOf(token);
  // The branch above sets the case only for a single letter, so a longer numeral such as IV needs
  // it set here.
  if (label.roman) label.upper = IsUppercase(token[0]);
  if (!label.decimal && !label.alpha && !label.roman) return std::nullopt;
  return label;
}

const char* ListNumberingOf(char16_t bullet, Counting counting) {
  switch (counting) {
    case Counting::kDecimal:
      return "Decimal";
    case Counting::kLowerAlpha:
      return "LowerAlpha";
    case Counting::kUpperAlpha:
      return "UpperAlpha";
    case Counting::kLowerRoman:
      return "LowerRoman";
    case Counting::kUpperRoman:
      return "UpperRoman";
    case Counting::kNone:
      break;
  }
  if (IsOneOf(bullet, kRound)) return "Disc";
  if (IsOneOf(bullet, kOpen)) return "Circle";
  if (IsOneOf(bullet, kSquare)) return "Square";
  // Bullets outside the three sets, such as dashes, stars and ticks, have no name here, so a
  // caller must expect null.
  return nullptr;
}

}  // namespace host::tagwright
