// A page of a document.
#pragma once

#include <cstdint>
#include <vector>

#include "host/pdf/geometry.h"
#include "host/pdf/object.h"

namespace host {

/// What `PDPage` points to. It remembers nothing: every answer comes from the page's dictionary as it is now.
class Page {
 public:
  Page(Document& owner, int32_t number, Object dict) : owner_(&owner), number_(number), dict_(dict) {}

  /// Raises for a null handle.
  static Page& From(PDPage handle);
  /// A handle to lend. One that the receiver must release comes from `Acquire`.
  PDPage Handle() { return reinterpret_cast<PDPage>(this); }
  PDPage Acquire();
  void Release();

  Document& Owner() const { return *owner_; }
  int32_t Number() const { return number_; }
  Object Dict() const { return dict_; }
  Object Resources() const { return dict_.GetInherited("Resources"); }
  /// The dictionaries among /Annots.
  std::vector<Object> Annotations() const;
  /// The decoded content streams, each followed by a line feed. Raises when they are absurdly long.
  std::string Content() const;

  /// US Letter when the page has none that is usable.
  Rect MediaBox() const;
  /// Lies within the media box.
  Rect CropBox() const;
  /// Clockwise: 0, 90, 180 or 270.
  int32_t Rotation() const;
  /// From user space to the page as shown: rotated, with the origin at the crop box's lower left and y up.
  Matrix DefaultMatrix() const;
  /// The same, with the origin at the top left and y down.
  Matrix FlippedMatrix() const;

 private:
  Document* owner_;
  int32_t number_;
  Object dict_;
  int32_t acquisitions_ = 0;
};

}  // namespace host
