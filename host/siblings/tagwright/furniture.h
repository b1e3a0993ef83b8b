// Telling the marks that belong to the page and not to its text: running heads and feet, folios and line numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "host/pdf/document.h"
#include "host/siblings/tagwright/fragments.h"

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

/// One of the lines at the top or the foot of a page's text, where running heads and folios stand.
struct MarginLine {
  bool top = false;
  double baseline = 0;
  double size = 0;
  std::u16string shape;  ///< Its text without blanks, each number as '#'.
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

/// Of the fragments that run in the page's main direction.
std::vector<MarginLine> MarginLinesOf(const PageContent& content, const std::vector<Fragment>& fragments);

/// Those of a page that `content` shows.
std::vector<MarginLine> MarginLinesOf(const Page& page, const PageContent& content);

/// The margin lines of a document's pages as they were first read, before a page was laid out anew.
class MarginLineBook {
 public:
  using Reader = std::function<std::vector<MarginLine>(int32_t page)>;

  explicit MarginLineBook(Document& document) : pageCount_(document.PageCount()) {}

  /// Those of the pages around `page` on which its running heads would stand again.
  std::vector<MarginLine> Around(int32_t page, const Reader& read);
  void Keep(int32_t page, std::vector<MarginLine> lines) { lines_[page] = std::move(lines); }

 private:
  int32_t pageCount_;
  std::map<int32_t, std::vector<MarginLine>> lines_;
};

/// Takes the furniture out of `text`. `nearby` are the margin lines of the pages around the page: a line that stands
/// as they do, and reads as one of them but for its numbers, runs over the pages.
std::vector<Furniture> TakeFurniture(const PageContent& content, std::vector<Fragment>& text,
                                     std::span<const MarginLine> nearby);

}  // namespace host::tagwright
