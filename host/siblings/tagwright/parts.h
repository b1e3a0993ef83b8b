// Dividing a page's blocks into the parts that become marked content.
#pragma once

#include <optional>
#include <vector>

#include "host/siblings/tagwright/content_marker.h"
#include "host/siblings/tagwright/furniture.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// A figure, or glyphs of one paragraph and column that follow each other both in drawing and in reading; or the marks
/// of one kind of artifact.
struct Part {
  const Block* block = nullptr;
  Object link;  ///< The link annotation over it, or null.
  bool isSoftHyphen = false;
  int32_t baselineShift = 0;
  std::optional<ArtifactKind> artifact;

  bool operator==(const Part&) const = default;
};

struct Division {
  std::vector<Part> parts;  ///< In reading order, and the artifacts last.
  Assignment assignment;
};

/// Every mark of the page ends in a part: what no block holds is an artifact, unless its author marked it as one.
Division DivideIntoParts(const Page& page, const PageContent& content, const std::vector<Block>& blocks,
                         const std::vector<Furniture>& furniture);
/// Has the pale text of the paragraphs set in black, for a client that drops the unmarked ground under it.
void DarkenPaleText(const PageContent& content, const std::vector<Block>& blocks, Assignment& assignment);

}  // namespace host::tagwright
