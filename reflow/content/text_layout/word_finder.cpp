#include "reflow/content/text_layout/word_finder.h"

#include <algorithm>
#include <string_view>

namespace {

/// A row for the current class and a column for the previous one, both in the order of `CClass`. '1' is a boundary.
constexpr std::string_view kBoundaryTable[] = {
    "11100000000000011111",  // OP
    "11100000000000011111",  // CL
    "11100000000000011111",  // QU
    "00000000000000011111",  // GL
    "00000000000000011111",  // NS
    "00000000001100011111",  // EX
    "00000000000000011111",  // SY
    "11111111110011111111",  // IS
    "00000000000000011111",  // PR
    "00000000000000011111",  // PO
    "00000100000000011111",  // NU
    "00000100000010011111",  // AL
    "00000000000100011111",  // ID
    "00000000000000011111",  // IN
    "11100111010010011111",  // HY
    "11111111111111111111",  // BA
    "11111111111111111111",  // BB
    "11111111111111111111",  // B2
    "11111111111111111111",  // ZW
    "11111111111111111111",  // CM
};

/// Line ends count as control characters, and surrogates as letters.
size_t BoundaryTableIndex(CClass charClass) {
  const bool isSurrogate = charClass == CClass::kHighSurrogate || charClass == CClass::kLowSurrogate;
  return static_cast<size_t>(isSurrogate ? CClass::kAL : std::min(charClass, CClass::kCM));
}

}  // namespace

bool CWordFinder::isWordBoundary(int32_t position) const {
  const CClass current = traverser_->getCClass(position);
  if (current == CClass::kSpace || previousClass_ == CClass::kSpace) return current != previousClass_;
  return kBoundaryTable[BoundaryTableIndex(current)][BoundaryTableIndex(previousClass_)] == '1';
}

void CWordFinder::getWordBreaks(miVector<int32_t>& breaks) {
  breaks.clear();
  if (traverser_ == nullptr) return;
  wordStart_ = traverser_->countContiguousSpaces(0);
  previousClass_ = traverser_->getCClass(wordStart_);
  for (int32_t i = wordStart_; i < traverser_->length(); ++i) {
    const bool isBoundary = isWordBoundary(i);
    if (!isBoundary || !isTerminal(i)) wordStart_ = i;
    if (isBoundary && (breaks.empty() || breaks.back() != wordStart_)) breaks.push_back(wordStart_);
    previousClass_ = traverser_->getCClass(i);
  }
}
