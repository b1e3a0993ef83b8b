// Telling the marks that belong to the page and not to its text: running heads and feet, folios and line numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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

/// A text with its numbers masked, so that the lines of a running head read alike from page to page.
struct MaskedText {
  /// Without blanks, each number as '#'; a '#' or a backslash of the text's own has a backslash before it.
  std::u16string text;
  std::vector<std::u16string> numbers;  ///< Those that the '#'s stand for, in order.
};

/// A band across the page, such as where its body text stands: from the top of the first line to the foot of the last.
struct Band {
  double bottom = 0;
  double top = 0;
};

/// One of the lines at the top or the foot of a page's text, where running heads and folios stand.
struct MarginLine {
  bool top = false;
  double baseline = 0;
  double size = 0;
  MaskedText text;
  Band body;  ///< Of its page: the lines that do not stand apart in its margins.
  /// How many pages on from the page that it is compared for its own page is (fewer than none before it): a page
  /// number steps by as many.
  int32_t pagesOn = 0;
  /// What is drawn between the line and the edge of its page, over the line's width, as one box: nothing, or what a
  /// running head would stand on or under, such as a band across the page, a frame around it or a rule at its edge.
  std::optional<Rect> ground;
  /// It is drawn on or within a drawing narrower than the page's text, such as a swatch, a box or a grid's cells,
  /// which reaches from it towards the edge: it is the text's own.
  bool onContent = false;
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

/// The margin lines of a document's pages as they were first read, before a page was laid out anew.
class MarginLineBook {
 public:
  using Reader = std::function<std::vector<MarginLine>(int32_t page)>;

  explicit MarginLineBook(Document& document) : pageCount_(document.PageCount()) {}

  /// Those of the pages around `page` on which its running heads would stand again, each with how many pages on.
  std::vector<MarginLine> Around(int32_t page, const Reader& read);
  void Keep(int32_t page, std::vector<MarginLine> lines) { lines_[page] = std::move(lines); }

 private:
  int32_t pageCount_;
  std::map<int32_t, std::vector<MarginLine>> lines_;
};

/// Takes the furniture out of the `text` of the page that `visible` shows. `nearby` are the margin lines of the pages
/// around it: a line that stands as one of them, and reads as it but for a page number that steps with the page, runs
/// over the pages; they also show where the document's body text stands, outside which a folio does.
std::vector<Furniture> TakeFurniture(const PageContent& content, std::vector<Fragment>& text, const Rect& visible,
                                     std::span<const MarginLine> nearby);

}  // namespace host::tagwright
