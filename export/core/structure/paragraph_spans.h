// Where the page layout is kept, a paragraph or list that lies in several places needs a frame for each. Its spans or
// items then become paragraphs of their own, and it is marked to write no paragraph itself.
#pragma once

#include <cstdint>

#include "sdk/trelli.h"

enum class ParagraphSpanKind {
  kNone,       ///< The node stays what it is.
  kPlain,      ///< A paragraph whose content brings its own formatting.
  kFormatted,  ///< A paragraph that also writes the span's character formatting.
};

/// Decides about one of `siblingCount` kids of a node, and marks that node where its kids take its place.
ParagraphSpanKind ChooseParagraphSpan(TrelliNode node, int32_t siblingCount);
