// Selections of text.
#pragma once

#include "host/pdf/content/page_content.h"

namespace host {

/// What `PDTextSelect` points to: the text in an area of one page. Its document owns it.
struct TextSelection {
  const Page* page = nullptr;
  Rect area;  ///< In user space.

  /// Null when the area has no text.
  static PDTextSelect Create(const Page& page, const Rect& area);
  /// Raises for a null handle.
  static const TextSelection& From(PDTextSelect handle);

  bool Includes(const PageContent& content, const Glyph& glyph) const {
    return ContainsCentre(area, content.BoxOf(glyph));
  }
};

}  // namespace host
