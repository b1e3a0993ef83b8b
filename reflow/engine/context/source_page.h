// A page as it is before it is laid out anew.
#pragma once

#include "sdk/types.h"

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
};
