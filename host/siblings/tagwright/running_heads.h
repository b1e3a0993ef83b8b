// Telling the lines that run over a document's pages, as its running heads and feet do, from those of the pages around.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "host/pdf/document.h"
#include "host/pdf/geometry.h"
#include "host/siblings/tagwright/page_numbers.h"

namespace host::tagwright {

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
  /// It is drawn on or within a drawing narrower than the page's text that stops short of the page's edge, such as a
  /// swatch, a box or a grid's cells: it is the text's own.
  bool onContent = false;
  /// It is set larger than the text of its page, as a title is.
  bool largerThanText = false;
};

/// Whether `line` and `other`, of a page around, are one running head or foot: they stand alike, on nothing or on
/// grounds alike, and read alike but for a page number that steps with the page. A line whose other numbers differ is
/// content, such as a row of a grid of swatches or the reading on a statement; so is a line at the top that is set
/// larger than its text, such as the title of a slide numbered as the slides before it are. A foot is no title, however
/// it is set, as the larger type of a printed listing's foot shows.
bool RunsOn(const MarginLine& line, const MarginLine& other);

/// Whether `line` runs over the pages around it, whose margin lines are `nearby`: it runs on with a line of one of
/// them, and where it does so by a number that steps with the page, it stands so on more of them than say otherwise
/// where it stands. A page says otherwise with a line there that neither runs on with it nor carries its number stepped
/// with the page, as a verso's head does beside a recto's. So a running head repeats in the margin of most pages of a
/// stretch, while a title numbered as those of a few slides around it stands where every slide has its title, and the
/// slides around read otherwise there.
bool RunsOver(const MarginLine& line, std::span<const MarginLine> nearby);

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

}  // namespace host::tagwright
