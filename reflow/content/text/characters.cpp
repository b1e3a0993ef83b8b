/*
 * Turns single PDFDocEncoding bytes into UTF-16 through two short tables, and tests single units
 * for spaces and line ends by plain comparison.
 */
#include "reflow/content/text/characters.h"

#include <string_view>

namespace {

constexpr uint8_t kFirstAccent = 0x18;
constexpr std::u16string_view kAccents = u"\u02D8\u02C7\u02C6\u02D9\u02DD\u02DB\u02DA\u02DC";

// Covers 0x80 to 0xA0. U+FFFD keeps the place of 0x9F, so that 0xA0, at index 32, lands on the
// euro sign.
constexpr uint8_t kFirstSign = 0x80;
constexpr std::u16string_view kSigns =
    u"\u2022\u2020\u2021\u2026\u2014\u2013\u0192\u2044\u2039\u203A\u2212\u2030\u201E\u201C\u201D\u2018"
    u"\u2019\u201A\u2122\uFB01\uFB02\u0141\u0152\u0160\u0178\u017D\u0131\u0142\u0153\u0161\u017E\uFFFD"
    u"\u20AC";

}  // namespace

char16_t PDFDocEncoding_ToUnicode(uint8_t byte) {
  if (byte < kFirstAccent) return u'\uFFFD';
  if (byte < kFirstAccent + kAccents.size()) return kAccents[byte - kFirstAccent];
  if (byte >= kFirstSign && byte < kFirstSign + kSigns.size()) return kSigns[byte - kFirstSign];
  return byte;
}

bool Unicode_IsSpace(char16_t unit) {
  // Lies inside the range tested next, but must not count as a space at which a line may break.
  constexpr char16_t kFigureSpace = u'\u2007';
  if (unit >= u'\u2000' && unit <= u'\u200B') return unit != kFigureSpace;
  return unit == u'\t' || unit == u' ' || unit == u'\u3000' || unit == u'\u303F';
}

bool Unicode_IsNewline(char16_t unit) {
  return unit == u'\n' || unit == u'\f' || unit == u'\r' || unit == u'\u2028' || unit == u'\u2029';
}
