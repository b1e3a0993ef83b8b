// The paragraphs and figures of a page, inferred from what it draws.
#pragma once

#include <cstdint>
#include <vector>

#include "host/pdf/content/page_content.h"

namespace host::tagwright {

/// A paragraph or a figure.
struct Block {
  bool isFigure = false;
  std::vector<uint32_t> glyphs;    ///< In reading order.
  std::vector<uint32_t> drawings;  ///< A figure's.
  Rect box;                        ///< A figure's, in user space.

  // A paragraph's. Lengths are in points.
  double size = 0;
  double spaceBefore = 0;
  double textIndent = 0;
  bool centred = false;
  bool startsMidSentence = false;
  bool endsMidSentence = false;  ///< And in a full line.
};

/// Whether `next`, at the top of a column or page, is the rest of the paragraph `previous`.
bool Continues(const Block& previous, const Block& next);

/// What to analyse. Artifacts are never part of it.
enum class Scope { kAllContent, kUntaggedContent };

inline bool InScope(const Marking& marking, Scope scope) {
  return !marking.artifact && (scope == Scope::kAllContent || !marking.IsTagged());
}

struct Furnishing;

/// The blocks within `visible`, in reading order. Hyphens that only break a word become soft hyphens in `content`.
/// With `furnishing`, the page's furniture is told apart and left out of them.
std::vector<Block> AnalyzePage(PageContent& content, const Rect& visible, Scope scope,
                               Furnishing* furnishing = nullptr);

}  // namespace host::tagwright
