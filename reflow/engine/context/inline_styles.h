// The styles of the inline elements around a run of text, and of its paragraph.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/engine/structure/layout_style.h"

/// The innermost element comes first.
class InlineStyles {
 public:
  static constexpr size_t kMaxDepth = 40;

  void Clear() { styles_.clear(); }
  /// Raises beyond `kMaxDepth`.
  void Push(const LayoutStyleRec& style);

  /// The innermost underline, overline or line through; `kNoAtom` for none.
  KSAtom UnderlineAtom() const;
  KSFixed BaselineShift() const;
  /// The largest that any of them asks for. A name in place of a number stands for `normal`.
  KSFixed LineHeight(KSFixed normal) const;

 private:
  miVector<LayoutStyleRec> styles_;
};
