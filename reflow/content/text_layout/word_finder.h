// The word boundaries of a string, as a double click would find them.
#pragma once

#include <memory>

#include "reflow/content/text_layout/string_traverser.h"

class CWordFinder {
 public:
  /// `traverser` must outlive it.
  explicit CWordFinder(const CStringTraverser& traverser) : traverser_(&traverser) {}
  /// A null string has no words.
  CWordFinder(ConstEStr s, PDFont font)
      : owned_(CStringTraverser::CreateStringTraverser(s, font)), traverser_(owned_.get()) {}

  /// Replaces `breaks` with the index of each boundary, in order. Leading spaces make none.
  void getWordBreaks(miVector<int32_t>& breaks);

 private:
  /// Whether one lies between the previous character and this one.
  bool isWordBoundary(int32_t position) const;
  /// Whether the character is a separator such as a comma, whose boundary is reported at the character before it.
  bool isTerminal(int32_t position) const { return traverser_->getCClass(position) == CClass::kIS; }

  std::unique_ptr<CStringTraverser> owned_;
  const CStringTraverser* traverser_;
  int32_t wordStart_ = 0;
  CClass previousClass_ = CClass::kNone;
};
