// Where inferred structure goes.
#pragma once

#include "host/pdf/content/content_element.h"
#include "host/pdf/content/handed_digests.h"
#include "host/pdf/object.h"

namespace host::tagwright {

/// Every operation raises when it fails.
class StructureSink {
 public:
  virtual ~StructureSink() = default;

  /// A new element, the last kid of `parent`, or of the document's top element for a null `parent`.
  virtual Object AddElement(Object parent, const char* type) = 0;
  /// Gives the container its identifier.
  virtual void AddContent(Object element, ContentElement& container) = 0;
  virtual void AddAnnotation(Object element, Object annotation) = 0;
  /// A null `owner` means an entry of the element itself.
  virtual void SetAttribute(Object element, const char* key, const char* owner, Object value) = 0;
  /// Comes last for a page.
  virtual void SetContents(Object contents, Object resources) = 0;
  /// May follow `SetContents`: what the page's new content draws, digested for the page's next reader once it is in
  /// place.
  virtual void KeepDigest(HandedDigest&& /*handed*/) {}
};

}  // namespace host::tagwright
