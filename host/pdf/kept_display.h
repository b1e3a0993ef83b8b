// A page's content as the library lists it for drawing, kept for the pictures of that page. Private to this folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/pdf/mupdf.h"

namespace host {

class Document;
class Page;

/// Reading and preparing a page's content costs as much as drawing all of it, so the pictures of one page are drawn
/// from one list of what it draws. A document keeps the list of the page that was drawn last, until another of its
/// pages is drawn, it is edited, or it closes; an export, which goes through the pages in their order, so has one list
/// at a time.
///
/// Each drawing still visits every item of a list, so a page of many small pictures would cost the square of its
/// marks. Where pictures keep falling within one quarter of a list's area, the quarters get lists of their own, of
/// what lies within them, and so on down: a picture is drawn from the smallest list around it.
class KeptDisplay {
 public:
  explicit KeptDisplay(Document& /*owner*/);
  KeptDisplay(const KeptDisplay&) = delete;
  KeptDisplay& operator=(const KeptDisplay&) = delete;
  ~KeptDisplay();

  /// A list that holds all that `page` draws within `area`, without annotations, in the space of
  /// `Page::DefaultMatrix` with y turned down, as `area` is. Raises when the content cannot be read.
  static fz_display_list& Around(const Page& page, const fz_rect& area);

 private:
  struct Tile {
    fz_rect area;  ///< What the list holds all of.
    mupdf::Owned<fz_display_list> list;
    /// The drawings that a quarter would have served, until the quarters are made.
    int32_t wanted = 0;
    /// Overlapping each other: all or none.
    std::array<std::unique_ptr<Tile>, 4> quarters;
  };

  static void Quarter(Tile& tile);

  int32_t page_ = -1;
  uint64_t editCount_ = 0;
  std::unique_ptr<Tile> whole_;
};

}  // namespace host
