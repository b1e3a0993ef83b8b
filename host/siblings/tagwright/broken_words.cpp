#include "host/siblings/tagwright/broken_words.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

#include "host/pdf/content/characters.h"

namespace host::tagwright {
namespace {

/// The words of `text`, without the marks around them, in lowercase and with one kind of hyphen.
std::vector<std::u16string> WordsOf(std::u16string_view text) {
  std::vector<std::u16string> words;
  const auto isPart = [](char16_t character) { return IsLetter(character) || IsDigit(character); };
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u' ', start);
    if (end == text.npos) end = text.size();
    std::u16string_view word = text.substr(start, end - start);
    while (!word.empty() && !isPart(word.front())) word.remove_prefix(1);
    while (!word.empty() && !isPart(word.back())) word.remove_suffix(1);
    // Hyphens of any kind are one.
    std::u16string lower;
    for (const char16_t character : word)
      lower += IsHyphen(character) ? u'-' : static_cast<char16_t>(std::towlower(character));
    if (!lower.empty()) words.push_back(std::move(lower));
    start = end + 1;
  }
  return words;
}

}  // namespace

Spellings::Spellings(std::span<const std::vector<Line>> columns, WordBreaking breaking) : breaking_(breaking) {
  for (const std::vector<Line>& lines : columns) {
    for (const Line& line : lines) {
      std::vector<std::u16string> words = WordsOf(line.text);
      // The piece of a word that a hyphen breaks at the end of the line is no word of its own.
      if (line.EndsInBrokenWord() && !words.empty()) words.pop_back();
      for (std::u16string& word : words) {
        const bool isHyphenated = std::ranges::any_of(word, IsHyphen);
        (isHyphenated ? hyphenated_ : whole_).insert(std::move(word));
      }
    }
  }
}

bool Spellings::IsAddedHyphen(const Line& line, const Line& next) const {
  if (!line.EndsInBrokenWord()) return false;
  const std::vector<std::u16string> before = WordsOf(line.text);
  const std::vector<std::u16string> after = WordsOf(next.text);
  if (before.empty() || after.empty()) return true;
  const std::u16string& piece = before.back();
  if (whole_.contains(piece + after.front())) return true;
  return breaking_ == WordBreaking::kAnyWord && !hyphenated_.contains(piece + u'-' + after.front());
}

}  // namespace host::tagwright
