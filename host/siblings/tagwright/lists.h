// Finding the lists among a page's paragraphs: items that begin with a label, nested as the page sets them in.
#pragma once

#include <optional>

#include "host/siblings/tagwright/list_labels.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// Parts the paragraphs of `layout` where list items begin, and gives each run of items its lists: an L of LI, each
/// of an Lbl with the label's glyphs and an LBody with the rest, and a list that is set further in than the text of
/// an item within that item's LBody. Two items make a list, and so does one that goes on with `before`, the list that
/// ends the page before. A label may be drawn, as a small shape before the item's text, or be a glyph whose characters
/// tell nothing, which then reads as a bullet. Gives the list that ends this page, if its last block is an item of one.
std::optional<ListTail> FindLists(PageContent& content, Layout& layout,
                                  const std::optional<ListTail>& before = std::nullopt);

}  // namespace host::tagwright
