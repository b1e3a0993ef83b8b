// A page's content as the library lists it for drawing, kept for the pictures of that page. Private to this folder.
#pragma once

#include <cstdint>

#include "host/pdf/mupdf.h"

namespace host {

class Document;
class Page;

/// Reading and preparing a page's content costs as much as drawing all of it, so the pictures of one page are drawn
/// from one list of what it draws. A document keeps the list of the page that was drawn last, until another of its
/// pages is drawn, it is edited, or it closes; an export, which goes through the pages in their order, so has one list
/// at a time.
class KeptDisplay {
 public:
  explicit KeptDisplay(Document& /*owner*/) {}

  /// The list of `page`'s content, without annotations, in the space of `Page::DefaultMatrix` with y turned down.
  /// Raises when the content cannot be read.
  static fz_display_list& Of(const Page& page);

 private:
  int32_t page_ = -1;
  uint64_t editCount_ = 0;
  mupdf::Owned<fz_display_list> list_;
};

}  // namespace host
