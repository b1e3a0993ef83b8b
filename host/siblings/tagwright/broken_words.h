// Telling a hyphen that a line breaker put at the end of a line, where it broke a word, from one that the word has of
// its own.
#pragma once

#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/siblings/tagwright/lines.h"
#include "host/siblings/tagwright/word_breaking.h"

namespace host::tagwright {

/// The words of a page as it spells them within its lines, with a hyphen of their own or without one.
class Spellings {
 public:
  Spellings(std::span<const std::vector<Line>> columns, WordBreaking breaking);

  /// Whether the hyphen that ends `line`, which `next` goes on from, was put there by the line breaker: the line ends
  /// in a word that a hyphen breaks, the page spells that word with its hyphen nowhere else, and its producer may break
  /// any word. Where the page spells the word without a hyphen, the hyphen is the line breaker's whatever set it.
  bool IsAddedHyphen(const Line& line, const Line& next) const;

 private:
  WordBreaking breaking_;
  std::unordered_set<std::u16string> hyphenated_;
  std::unordered_set<std::u16string> whole_;
};

}  // namespace host::tagwright
