#include "reflow/content/text/line_break.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "reflow/content/text/characters.h"
#include "reflow/content/text/line_break_ranges.h"
#include "sdk/pd_model.h"

namespace {

constexpr std::u16string_view kJapaneseOpening = u"\u00A7\u2018\u201C\u266F\u3012\uFF04\uFF20\uFFE0\uFFE1\uFFE5";
constexpr std::u16string_view kJapaneseClosing =
    u"\u2019\u201D\u3005\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3"
    u"\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FC\uFF01\uFF1A\uFF1B\uFF1F";

constexpr char kDirectBreak = '_';
constexpr char kBreakAfterSpaces = '%';

/// A row for the class before and a column for the class after, both in the order of `CClass`. '^' never breaks.
constexpr std::string_view kPairTable[] = {
    "^^^^^^^^^^^^^^^^^^^%",  // OP
    "_^%%^^^^_%____%%__^%",  // CL
    "^^%%%^^^%%%%%%%%%%^%",  // QU
    "%^%%%^^^%%%%%%%%%%^%",  // GL
    "_^%%%^^^______%%__^%",  // NS
    "_^%%%^^^______%%__^%",  // EX
    "_^%%%^^^__%___%%__^%",  // SY
    "_^%%%^^^__%___%%__^%",  // IS
    "%^%%%^^^__%%%_%%__^%",  // PR
    "_^%%%^^^______%%__^%",  // PO
    "_^%%%^^^_%%%_%%%__^%",  // NU
    "_^%%%^^^__%%_%%%__^%",  // AL
    "_^%%%^^^_%___%%%__^%",  // ID
    "_^%%%^^^_____%%%__^%",  // IN
    "_^%%%^^^______%%__^%",  // HY
    "_^%%%^^^______%%__^%",  // BA
    "%^%%%^^^%%%%%%%%%%^%",  // BB
    "_^%%%^^^______%%_^^%",  // B2
    "__________________^%",  // ZW
    "_^%%%^^^__%%_%%%__^%",  // CM
};

/// The classes that the pair table lacks count as alphabetic.
size_t PairTableIndex(CClass charClass) {
  const auto index = static_cast<size_t>(charClass);
  return index < std::size(kPairTable) ? index : static_cast<size_t>(CClass::kAL);
}

CClass ClassInRanges(char16_t unit) {
  const auto following = std::ranges::upper_bound(LineBreakRanges(), unit, {}, &LineBreakRange::first);
  return std::prev(following)->charClass;
}

/// The class of every character is asked for, and most are Latin: a search of the ranges for each would find the
/// same few again and again.
const std::array<CClass, 256>& LatinClasses() {
  static const std::array<CClass, 256> classes = [] {
    std::array<CClass, 256> table{};
    for (size_t unit = 0; unit < table.size(); ++unit) table[unit] = ClassInRanges(static_cast<char16_t>(unit));
    return table;
  }();
  return classes;
}

bool EndsLine(CClass charClass) {
  return charClass == CClass::kCR || charClass == CClass::kLF || charClass == CClass::kBK;
}

}  // namespace

CClass CharClassFromUCS(char16_t unit, bool japanese) {
  if (japanese && kJapaneseOpening.find(unit) != std::u16string_view::npos) return CClass::kOP;
  if (japanese && kJapaneseClosing.find(unit) != std::u16string_view::npos) return CClass::kCL;
  return unit < LatinClasses().size() ? LatinClasses()[unit] : ClassInRanges(unit);
}

CClass CharClassFromPDFDoc(uint8_t byte) {
  constexpr uint8_t kFirstAccent = 0x18;
  constexpr uint8_t kUnusedCodes[] = {0x7F, 0xAD};
  if (byte < kFirstAccent) return CharClassFromUCS(byte);
  if (std::ranges::count(kUnusedCodes, byte) > 0) return CClass::kAL;
  return CharClassFromUCS(PDFDocEncoding_ToUnicode(byte));
}

CClass CharClassFromPDFont(std::string_view codes, PDFont font) {
  constexpr size_t kLongestCode = 16;
  char unit[2] = {};
  PDFontFirstCodeToUCS(font, codes.data(), static_cast<int32_t>(std::min(codes.size(), kLongestCode)), unit);
  const auto character = static_cast<char16_t>(static_cast<uint8_t>(unit[0]) << 8 | static_cast<uint8_t>(unit[1]));
  return CharClassFromUCS(character, PDFontGetCollectionScript(font) == kScriptJapanese);
}

bool IsBreakOpportunity(CClass before, CClass after, bool spacesBetween) {
  if (after == CClass::kSpace) return false;
  if (before == CClass::kSpace) return true;
  if (before == CClass::kHighSurrogate && after == CClass::kLowSurrogate) return false;
  if (before == CClass::kCR && after == CClass::kLF) return false;
  if (EndsLine(before)) return true;
  if (EndsLine(after)) return false;

  const char rule = kPairTable[PairTableIndex(before)][PairTableIndex(after)];
  return rule == kDirectBreak || (rule == kBreakAfterSpaces && spacesBetween);
}
