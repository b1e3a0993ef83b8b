// The elements of page content that plug-ins see through "PDFEditRead" and "PDFEditWrite".
#pragma once

#include <memory>
#include <vector>

#include "host/pdf/content/page_content.h"
#include "sdk/pdf_edit.h"

namespace host {

/// What `PDEElement` points to, and `PDEContent` for a container's kids. Whoever lends the handle owns it.
struct ContentElement {
  PDEType type = PDEType::kContainer;

  // Of a container.
  KSAtom tag = kNoAtom;
  Object properties;
  std::vector<ContentElement> kids;

  /// Of an image.
  std::shared_ptr<const PlacedImage> image;

  static ContentElement Of(const Drawing& drawing);
  /// Raises for a null handle.
  static ContentElement& From(PDEElement handle);
  PDEElement Handle() { return reinterpret_cast<PDEElement>(this); }
};

/// Raises when the element is no image.
const PlacedImage& ImageOf(PDEImage handle);

}  // namespace host
