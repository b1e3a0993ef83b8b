// A page as it is before it is laid out anew.
#pragma once

#include <algorithm>
#include <cmath>

#include "sdk/types.h"

/// A box on the page as it was, which grows to hold what is added to it.
struct SourceBounds {
  double left = HUGE_VAL;
  double bottom = HUGE_VAL;
  double right = -HUGE_VAL;
  double top = -HUGE_VAL;

  bool IsEmpty() const { return left > right || bottom > top; }
  bool IsFinite() const {
    return std::isfinite(left) && std::isfinite(bottom) && std::isfinite(right) && std::isfinite(top);
  }
  void Add(double x, double y) {
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  void Add(const KSFixedRect& rect);
  /// Whether the two share more than an edge.
  bool Overlaps(const SourceBounds& other) const;
};

struct SourcePage {
  /// Raises a `NotMarkedPDFErrors` code when the document has no catalog or suspect tags, or the page no media box.
  explicit SourcePage(PDPage pdPage);

  PDPage page = nullptr;
  PDDoc doc = nullptr;
  MoxDoc moxDoc = nullptr;
  MoxObj dict;
  MoxObj catalog;
  // With what the page inherits.
  MoxObj resources;  ///< The page context puts the inferred ones here, for an untagged page.
  KSFixedRect mediaBox;
  KSFixedRect cropBox;
  int32_t rotation = 0;  ///< In quarter turns, 0 to 3.
  /// Where the page shows its tagged text and figures, as the layout meets them.
  SourceBounds tagged;
};
