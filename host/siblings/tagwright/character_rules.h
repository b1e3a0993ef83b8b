// The rules and leaders that a typewriter, or a printer of plain text, sets in characters.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "host/siblings/tagwright/fragments.h"

namespace host::tagwright {

/// Whether the text draws a rule: three or more of one of the characters that draw a level line, as "-----" or "=====",
/// perhaps in pieces parted by blanks, as a rule under the heads of several columns is.
bool IsRuleOfCharacters(std::u16string_view text);

/// The leaders of the fragment, each as its first glyph and the glyph after it: four or more dots, perhaps parted by
/// blanks, that follow a word and lead the eye to what stands after them.
std::vector<std::pair<uint32_t, uint32_t>> LeadersOf(const PageContent& content, const Fragment& fragment);

}  // namespace host::tagwright
