// White space taken out of a text in place, for each kind of character that the string functions know.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

enum class StripScope { kEnds, kEverywhere };

/// Moves what remains to the front of `text`, and returns its length.
template <typename Character, typename IsSpace>
size_t StripSpaces(std::span<Character> text, StripScope scope, IsSpace isSpace) {
  constexpr size_t kMostExamined = 65535;
  auto first = text.begin();
  auto last = text.end();
  auto kept = text.begin();
  if (scope == StripScope::kEverywhere) {
    first += static_cast<ptrdiff_t>(std::min(text.size(), kMostExamined));
    kept = std::remove_if(text.begin(), first, isSpace);
  } else {
    first = std::find_if_not(first, last, isSpace);
    while (last != first && isSpace(last[-1])) --last;
  }
  return static_cast<size_t>(std::shift_left(kept, last, first - kept) - text.begin());
}
