/*
 * Combines the styles around a run of text into one decoration, one baseline shift and one line
 * height. Styles must be pushed from the innermost outwards, as the search for a decoration takes
 * the first match. The shifts are summed, while the largest height wins.
 */
#include "reflow/engine/context/inline_styles.h"

#include <algorithm>

#include "reflow/content/errors/error_families.h"
#include "reflow/content/geometry/fixed_math.h"

void InlineStyles::Push(const LayoutStyleRec& style) {
  if (styles_.size() == kMaxDepth) RAISE_LimitError(LimitErrors::kInlineStyleOverflow);
  styles_.push_back(style);
}

KSAtom InlineStyles::UnderlineAtom() const {
  const auto decorated = std::ranges::find_if(styles_, &LayoutStyleRec::IsStandardTextDecoration);
  return decorated == styles_.end() ? kNoAtom : decorated->textDecorationType;
}

KSFixed InlineStyles::BaselineShift() const {
  KSFixed shift = 0;
  for (const LayoutStyleRec& style : styles_) shift = FixedAdd(shift, style.baselineShift);
  return shift;
}

KSFixed InlineStyles::LineHeight(KSFixed normal) const {
  KSFixed height = 0;
  for (const LayoutStyleRec& style : styles_) {
    // This style asks for no height. Otherwise kNoAtom means that a number is given: heights of 14
    // and a name, with a normal of 12, give 14.
    if (style.lineHeightName == NULL_K) continue;
    height = std::max(height, style.lineHeightName == kNoAtom ? style.lineHeight : normal);
  }
  // Lines without a height would all be printed on one another.
  return height > 0 ? height : normal;
}
