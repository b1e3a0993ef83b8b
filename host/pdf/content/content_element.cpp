/*
 * Turns drawings into the elements that plug-ins see, and a plug-in's handle back into its
 * element, raising kErrBadParameter for a null handle or a missing image.
 */
#include "host/pdf/content/content_element.h"

#include "host/runtime/errors.h"

namespace host {

ContentElement ContentElement::Of(const Drawing& drawing) {
  switch (drawing.kind) {
    case Drawing::Kind::kImage:
      return {.type = PDEType::kImage, .image = drawing.image};
    case Drawing::Kind::kShading:
      return {.type = PDEType::kShading};
    case Drawing::Kind::kPath:
      break;
  }
  return {.type = PDEType::kPath};
}

ContentElement& ContentElement::From(PDEElement handle) {
  if (handle == nullptr) Raise(kErrBadParameter);
  // Undoes the cast in Handle; a stale or foreign pointer is not noticed.
  return *reinterpret_cast<ContentElement*>(handle);
}

const PlacedImage& ImageOf(PDEImage handle) {
  const ContentElement& element = ContentElement::From(handle);
  if (!element.image) Raise(kErrBadParameter);
  return *element.image;
}

}  // namespace host
