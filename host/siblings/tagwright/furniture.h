// Telling the marks that belong to the page and not to its text: running heads and feet, folios and line numbers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/pdf/page.h"
#include "host/siblings/tagwright/fragments.h"
#include "host/siblings/tagwright/running_heads.h"

namespace host::tagwright {

/// The kinds of artifacts of ISO 32000-2, 14.8.2.2, that marks without an element are.
enum class ArtifactKind {
  kLayout,  ///< Rules, frames and ornaments.
  kPage,    ///< Off the page, such as crop marks and slugs.
  kHeader,
  kFooter,
  kPageNumber,
  kLineNumber,
};

/// Glyphs of a page that are of one kind of artifact.
struct Furniture {
  ArtifactKind kind = ArtifactKind::kLayout;
  std::vector<uint32_t> glyphs;
};

/// What tells the marks of a page that belong to the page and not to its text.
struct Furnishing {
  std::span<const MarginLine> nearby;  ///< The margin lines of the pages around it.
  std::vector<MarginLine> margins;     ///< The page's own.
  std::vector<Furniture> furniture;    ///< Out of the blocks.
};

/// Of the fragments that run in the page's main direction, on the page within `visible`.
std::vector<MarginLine> MarginLinesOf(const PageContent& content, const std::vector<Fragment>& fragments,
                                      const Rect& visible);

/// Those of a page that `content` shows.
std::vector<MarginLine> MarginLinesOf(const Page& page, const PageContent& content);

/// Takes the furniture out of the `text` of the page that `visible` shows. `nearby` are the margin lines of the pages
/// around it: a line that stands as one of them, and reads as it but for a page number that steps with the page, runs
/// over the pages; they also show where the document's body text stands, outside which a folio does. `held` is text
/// of the page that is its content whatever it reads, as a table's is: it stands among the lines, and a line that
/// holds some of it is no furniture.
std::vector<Furniture> TakeFurniture(const PageContent& content, std::vector<Fragment>& text, const Rect& visible,
                                     std::span<const MarginLine> nearby, std::span<const Fragment> held = {});

}  // namespace host::tagwright
