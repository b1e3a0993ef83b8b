/*
 * Reads page numbers in digits or roman numerals, recognises the endings of contents and index
 * entries, and masks the numbers of a line so that it can be compared with lines of other pages.
 * RomanValue and PageNumberInDigits find the values, and PageNumberOf chooses between them.
 * MaskNumbers uses RomanValue to tell numerals from words, and IsNumberAlone judges what it
 * returns. Nothing is kept between calls.
 */
#include "host/siblings/tagwright/page_numbers.h"

#include <algorithm>

#include "host/pdf/content/characters.h"

namespace host::tagwright {
namespace {

/// Unicode sets the decimal digits of each script in runs of ten from zero.
long DigitValue(char16_t digit) {
  // Counts the digits directly below this one: seven for '7', as the character before '0' is no
  // digit. Where two scripts' runs touch, the count goes on into the lower run, and the remainder
  // takes off its ten.
  long below = 0;
  while (IsDigit(static_cast<char16_t>(digit - below - 1))) ++below;
  return below % 10;
}

/// Where a number stood, in a masked text; the text's own is escaped.
constexpr char16_t kNumberMark = u'#';
constexpr char16_t kEscape = u'\\';

}  // namespace

std::optional<long> RomanValue(std::u16string_view word) {
  constexpr std::u16string_view kDigits[] = {u"", u"i", u"ii", u"iii", u"iv", u"v", u"vi", u"vii", u"viii", u"ix"};
  struct Place {
    std::u16string_view letters;  ///< For one, five and ten.
    long value = 0;
    long highestDigit = 0;
  };
  // The hundreds stop at three, so "c" needs no letters for five and ten, and the highest value is
  // 399.
  constexpr Place kPlaces[] = {{u"c", 100, 3}, {u"xlc", 10, 9}, {u"ivx", 1, 9}};
  if (word.empty() || !(std::ranges::all_of(word, IsLowercase) || std::ranges::all_of(word, IsUppercase))) {
    return std::nullopt;
  }
  std::u16string rest;
  for (const char16_t c : word) rest += IsUppercase(c) ? static_cast<char16_t>(c - u'A' + u'a') : c;
  // Most words of a page are asked, and have other letters.
  if (rest.find_first_not_of(u"ivxlc") != std::u16string::npos) return std::nullopt;
  long value = 0;
  size_t at = 0;
  for (const Place& place : kPlaces) {
    long digit = 0;
    size_t length = 0;
    for (long candidate = 1; candidate <= place.highestDigit; ++candidate) {
      std::u16string form;
      // The pattern's i, v and x stand for the place's one, five and ten: four, "iv", becomes "xl"
      // among the tens.
      for (const char16_t c : kDigits[candidate]) form += place.letters[std::u16string_view(u"ivx").find(c)];
      // The longest form wins, so that "iv" is not taken as "i" with a "v" left over. "xiv" has no
      // hundreds, takes "x" for 10 and "iv" for 4, and gives 14.
      if (form.size() > length && std::u16string_view(rest).substr(at).starts_with(form)) {
        digit = candidate;
        length = form.size();
      }
    }
    value += digit * place.value;
    at += length;
  }
  // Letters left over mean that the word is not well formed: "iiii" gives three and leaves an "i".
  if (at < rest.size() || value == 0) return std::nullopt;
  return value;
}

std::optional<long> PageNumberOf(std::u16string_view number) {
  // An empty text passes this test too, and PageNumberInDigits then turns it down.
  if (!std::ranges::all_of(number, IsDigit)) return RomanValue(number);
  return PageNumberInDigits(number);
}

std::optional<long> PageNumberInDigits(std::u16string_view number) {
  // The limit on the length also keeps the value within 99999, so the sum below cannot overflow.
  if (number.empty() || number.size() > kLongestNumber || !std::ranges::all_of(number, IsDigit)) return std::nullopt;
  long value = 0;
  for (const char16_t c : number) value = value * 10 + DigitValue(c);
  return value;
}

std::optional<long> PageNumberAfterLeaders(std::u16string_view cell) {
  const size_t start = cell.find_first_not_of(u". ");
  // "... 12" gives 12, while a cell of nothing but dots and blanks gives nothing.
  return start == cell.npos ? std::nullopt : PageNumberInDigits(cell.substr(start));
}

bool EndsInLeaders(std::u16string_view text) {
  constexpr ptrdiff_t kFewestDots = 4;
  // When the whole text is dots and blanks, npos + 1 wraps to 0 and all of it is counted. Blanks
  // do not count, so ". . . ." has just enough.
  return std::ranges::count(text.substr(text.find_last_not_of(u". ") + 1), u'.') >= kFewestDots;
}

bool EndsInLeadersAndPageNumber(std::u16string_view text) {
  // "Preface .... vii" is split before "vii". A word that merely ends in one of these letters has
  // no leaders before it and fails the second test.
  const size_t numberStart = text.find_last_not_of(u"0123456789ivx") + 1;
  return numberStart < text.size() && EndsInLeaders(text.substr(0, numberStart));
}

bool EndsInPageNumbers(std::u16string_view words) {
  const size_t blank = words.find_last_of(u' ');
  std::u16string_view last = words.substr(blank == words.npos ? 0 : blank + 1);
  const bool goesOn = !last.empty() && last.back() == u',';
  if (goesOn) last.remove_suffix(1);
  // A dash may stand only between digits: "12-15" passes, "-12" and "12-" do not.
  if (last.empty() || !IsDigit(last.front()) || !IsDigit(last.back()) ||
      !std::ranges::all_of(last, [](char16_t c) { return IsDigit(c) || c == u'\u2013' || c == u'-'; }))
    return false;
  const std::u16string_view before = words.substr(0, blank == words.npos ? 0 : blank);
  // "whales, 12" passes for its comma and "whales 12" for its letters; "12 15" has neither and
  // fails.
  return goesOn ||
         (!before.empty() && (before.back() == u',' || before.back() == u'.' || std::ranges::any_of(before, IsLetter)));
}

bool IsPageNumbersAlone(std::u16string_view words) {
  // The first test is needed because the second holds for an empty text and for commas or dashes
  // alone.
  return std::ranges::any_of(words, IsDigit) && std::ranges::all_of(words, [](char16_t c) {
           return IsDigit(c) || c == u' ' || c == u',' || c == u'\u2013' || c == u'-';
         });
}

MaskedText MaskNumbers(std::u16string_view text) {
  MaskedText masked;
  const auto isDigitAt = [&](size_t at) { return at < text.size() && IsDigit(text[at]); };
  for (size_t at = 0; at < text.size();) {
    size_t end = at + 1;
    if (IsDigit(text[at])) {
      // A point or comma belongs to the number only when a digit follows, so "2,650." yields
      // "2,650" and leaves the full stop to the text.
      while (isDigitAt(end) || (end < text.size() && (text[end] == u'.' || text[end] == u',') && isDigitAt(end + 1))) {
        ++end;
      }
      masked.numbers.emplace_back(text.substr(at, end - at));
      masked.text += kNumberMark;
    } else if (IsLetter(text[at])) {
      while (end < text.size() && IsLetter(text[end])) ++end;
      const std::u16string_view word = text.substr(at, end - at);
      // Letters that touch a digit on either side stay as they are, as the "x" of "3x4" does.
      // "Part iv 12" becomes "Part##" with the numbers "iv" and "12".
      if (!isDigitAt(end) && (at == 0 || !IsDigit(text[at - 1])) && RomanValue(word)) {
        masked.numbers.emplace_back(word);
        masked.text += kNumberMark;
      } else {
        masked.text += word;
      }
    } else if (text[at] == kNumberMark || text[at] == kEscape) {
      // So that a text shows its own marks apart from its numbers, and two texts mask alike only with as many numbers.
      masked.text += {kEscape, text[at]};
    } else if (!IsSpace(text[at])) {
      masked.text += text[at];
    }
    at = end;
  }
  return masked;
}

// "- 12 -" is masked as "-#-" and passes. "2,650" is one number as well, but PageNumberOf refuses
// it for its comma.
bool IsNumberAlone(const MaskedText& masked) {
  return masked.numbers.size() == 1 && PageNumberOf(masked.numbers[0]) &&
         std::ranges::none_of(masked.text, [](char16_t c) { return IsLetter(c) || IsDigit(c); });
}

}  // namespace host::tagwright
