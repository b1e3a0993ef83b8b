#include "host/pdf/content/characters.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "host/runtime/encodings.h"

extern "C" {
#include <mupdf/ucdn.h>
}

namespace host {
namespace {

constexpr char32_t kFirstLigature = 0xFB00;
constexpr std::u16string_view kLigatures[] = {u"ff", u"fi", u"fl", u"ffi", u"ffl", u"st", u"st"};
/// Where the fonts of symbols have their bullet, in the private use area.
constexpr char32_t kSymbolBullet = 0xF0B7;
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

constexpr std::pair<char16_t, char16_t> kUnspacedRanges[] = {
    {0x0E00, 0x0EFF},  // Thai, Lao
    {0x1780, 0x17FF},  // Khmer
    {0x2E80, 0x312F},  // Radicals, CJK punctuation, kana, Bopomofo
    {0x3190, 0x9FFF},  // Ideographs
    {0xF900, 0xFAFF},  // Compatibility ideographs
    {0xFE30, 0xFE4F},  // Vertical forms
    {0xFF00, 0xFF9F},  // Full-width and half-width forms
};

constexpr std::pair<char16_t, char16_t> kAccents[] = {
    {u'`', 0x0300},   {0x00B4, 0x0301}, {0x02C6, 0x0302}, {0x02DC, 0x0303}, {0x00AF, 0x0304},
    {0x02D8, 0x0306}, {0x02D9, 0x0307}, {0x00A8, 0x0308}, {0x02DA, 0x030A}, {0x02DD, 0x030B},
    {0x02C7, 0x030C}, {0x00B8, 0x0327}, {0x02DB, 0x0328},
};

}  // namespace

void AppendPlainUnusual(std::u16string& text, char32_t character) {
  if (character < U' ') {
    if (character >= U'\t' && character <= U'\r') text += u' ';
  } else if (character >= kFirstLigature && character < kFirstLigature + std::size(kLigatures)) {
    text += kLigatures[character - kFirstLigature];
  } else if (character == kSymbolBullet) {
    text += u'\u2022';
  } else if (character != kByteOrderMark && character <= kLastCharacter) {
    AppendCodePoint(text, character);
  }
}

bool IsLetter(char16_t character) {
  const int category = ucdn_get_general_category(character);
  return category >= UCDN_GENERAL_CATEGORY_LL && category <= UCDN_GENERAL_CATEGORY_LU;
}

bool IsLowercase(char16_t character) { return ucdn_get_general_category(character) == UCDN_GENERAL_CATEGORY_LL; }

bool IsUppercase(char16_t character) { return ucdn_get_general_category(character) == UCDN_GENERAL_CATEGORY_LU; }

bool IsDigit(char16_t character) { return ucdn_get_general_category(character) == UCDN_GENERAL_CATEGORY_ND; }

bool IsSpace(char16_t character) { return ucdn_get_general_category(character) == UCDN_GENERAL_CATEGORY_ZS; }

char16_t BaseLetterOf(char16_t character) {
  uint32_t base = character;
  uint32_t first = 0;
  uint32_t mark = 0;
  while (ucdn_decompose(base, &first, &mark) != 0) base = first;
  return base <= 0xFFFF ? static_cast<char16_t>(base) : character;
}

bool IsHyphen(char16_t character) { return character == u'-' || character == u'\u2010' || character == kSoftHyphen; }

std::u16string_view Trimmed(std::u16string_view text) {
  const size_t start = text.find_first_not_of(u' ');
  if (start == text.npos) return {};
  return text.substr(start, text.find_last_not_of(u' ') - start + 1);
}

bool HasRightToLeftClass(char16_t character) {
  const int bidiClass = ucdn_get_bidi_class(character);
  return bidiClass == UCDN_BIDI_CLASS_R || bidiClass == UCDN_BIDI_CLASS_AL;
}

bool IsUnspaced(char16_t character) {
  return std::ranges::any_of(kUnspacedRanges,
                             [=](const auto& range) { return character >= range.first && character <= range.second; });
}

std::optional<char16_t> CombiningFormOf(char16_t accent) {
  const auto* found = std::ranges::find(kAccents, accent, &std::pair<char16_t, char16_t>::first);
  return found == std::end(kAccents) ? std::nullopt : std::optional(found->second);
}

std::u16string Composed(char16_t letter, char16_t mark) {
  constexpr char16_t kDotlessI = 0x0131;
  uint32_t composed = 0;
  if (ucdn_compose(&composed, letter == kDotlessI ? u'i' : letter, mark) == 0) return {letter, mark};
  return {static_cast<char16_t>(composed)};
}

}  // namespace host
