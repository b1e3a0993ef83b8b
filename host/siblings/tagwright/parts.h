// Dividing a page's blocks into the parts that become marked content.
#pragma once

#include <vector>

#include "host/siblings/tagwright/content_marker.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// A figure, or glyphs of one paragraph and column that follow each other both in drawing and in reading.
struct Part {
  const Block* block = nullptr;
  Object link;  ///< The link annotation over it, or null.
  bool isSoftHyphen = false;
  int32_t baselineShift = 0;

  bool operator==(const Part&) const = default;
};

struct Division {
  std::vector<Part> parts;  ///< In reading order.
  Assignment assignment;
};

Division DivideIntoParts(const Page& page, const PageContent& content, const std::vector<Block>& blocks);
/// Has the pale text of the paragraphs set in black, for a client that drops the unmarked ground under it.
void DarkenPaleText(const PageContent& content, const std::vector<Block>& blocks, Assignment& assignment);

}  // namespace host::tagwright
