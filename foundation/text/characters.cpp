/*
 * Classifies bytes and code points against fixed tables and literals, so no answer depends on a
 * locale or an earlier call. Spaces and native digits share one search over inclusive ranges,
 * while quotes are looked up in a table of pairs that works in both directions.
 */
#include "foundation/text/characters.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

constexpr Range kSpaces[] = {{0x0001, 0x000A}, {0x000D, 0x000D}, {0x0020, 0x0020}, {0x00A0, 0x00A0},
                             {0x2001, 0x2003}, {0x2007, 0x200B}, {0x3000, 0x3000}, {0xE009, 0xE009},
                             {0xFEFF, 0xFEFF}, {0xFF01, 0xFF01}, {0xFF9F, 0xFF9F}};
constexpr Range kNativeDigits[] = {{0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x0966, 0x096F}};
constexpr std::pair<char32_t, char32_t> kQuotePairs[] = {{0x0022, 0x0022}, {0x0027, 0x0027}, {0x00AB, 0x00BB},
                                                         {0x2018, 0x2019}, {0x201A, 0x201B}, {0x201C, 0x201D},
                                                         {0x201E, 0x201F}, {0x2039, 0x203A}};

bool IsAmong(std::span<const Range> ranges, char32_t c) {
  return std::any_of(ranges.begin(), ranges.end(), [c](Range range) { return c >= range.first && c <= range.last; });
}

}  // namespace

bool miIsspace(int byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

bool miUCSIsSpace(char32_t c) { return IsAmong(kSpaces, c); }

bool miUCSIsComma(char32_t c) { return c == U',' || c == U'\u3001' || c == U'\uFF0C'; }

// U+201D matches as a closing mark and gives U+201C. A pair of equal marks, such as U+0022, gives
// the character itself. When nothing matches, `partner` is left unwritten.
bool miUCSIsQuote(char32_t c, char32_t* partner) {
  for (const auto& [opening, closing] : kQuotePairs) {
    if (c != opening && c != closing) continue;
    if (partner != nullptr) *partner = c == opening ? closing : opening;
    return true;
  }
  return false;
}

// The ASCII range is tested first, so `asciiOnly` merely switches off the table.
bool miUCSIsDigit(char32_t c, bool asciiOnly) {
  return (c >= U'0' && c <= U'9') || (!asciiOnly && IsAmong(kNativeDigits, c));
}

char32_t miGetUserNativeZeroDigit() { return U'0'; }

bool miIsCurrentKeyBoardRightToLeft() { return false; }
