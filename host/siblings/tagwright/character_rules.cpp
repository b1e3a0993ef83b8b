/*
 * Recognizes lines drawn with characters by comparing text alone. One function judges a whole
 * string, the other scans a fragment's glyphs for runs of dots; both skip spaces and no-break
 * spaces.
 */
#include "host/siblings/tagwright/character_rules.h"

#include <algorithm>

namespace host::tagwright {
namespace {

constexpr size_t kFewestRuleCharacters = 3;
constexpr size_t kFewestLeaderDots = 4;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u00A0'; }

bool IsLeaderDot(char16_t c) { return c == u'.' || c == u'\u00B7' || c == u'\u2024'; }

}  // namespace

bool IsRuleOfCharacters(std::u16string_view text) {
  // A hyphen may come as a minus sign, as a printer of plain text sets it in its own encoding.
  constexpr std::u16string_view kRuleCharacters = u"-=_\u2013\u2014\u2212\u2500\u2501\u2550";
  // Empty or all-blank text is no rule. The first other character fixes what the rest must be:
  // "--- ---" counts six and passes, "--" is too short, and "-=-" fails at "=".
  const size_t first = text.find_first_not_of(u" \u00A0");
  if (first == text.npos || kRuleCharacters.find(text[first]) == kRuleCharacters.npos) return false;
  const char16_t drawn = text[first];
  size_t count = 0;
  for (const char16_t c : text) {
    if (IsBlank(c)) continue;
    if (c != drawn) return false;
    ++count;
  }
  return count >= kFewestRuleCharacters;
}

std::vector<std::pair<uint32_t, uint32_t>> LeadersOf(const PageContent& content, const Fragment& fragment) {
  std::vector<std::pair<uint32_t, uint32_t>> leaders;
  // Stays set once met, so only dots before the first word are passed over.
  bool afterWord = false;
  for (uint32_t index = fragment.firstGlyph; index < fragment.endGlyph;) {
    const std::u16string_view text = content.TextOf(content.glyphs[index]);
    if (text.size() != 1 || !IsLeaderDot(text[0])) {
      afterWord = afterWord || !(text.size() == 1 && IsBlank(text[0]));
      ++index;
      continue;
    }
    // The dots from here on, with single blanks between them.
    uint32_t end = index;
    uint32_t last = index;  // After the last dot.
    size_t dots = 0;
    while (end < fragment.endGlyph) {
      const std::u16string_view next = content.TextOf(content.glyphs[end]);
      if (next.size() != 1 || !(IsLeaderDot(next[0]) || IsBlank(next[0]))) break;
      if (IsLeaderDot(next[0])) {
        ++dots;
        last = end + 1;
      }
      ++end;
    }
    // Blanks after the last dot stay outside: with one glyph for each character, "Total . . . .
    // 12" gives {6, 13}, while the scan resumes at 14.
    if (afterWord && dots >= kFewestLeaderDots) leaders.emplace_back(index, last);
    index = std::max(end, index + 1);
  }
  return leaders;
}

}  // namespace host::tagwright
