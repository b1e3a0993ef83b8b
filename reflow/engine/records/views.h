// The way from a document to the view that shows it.
#pragma once

#include "sdk/kest_view.h"

/// Null when no window shows the document.
inline KVPageView PageViewOf(PDDoc doc) {
  KVDoc window = KVDocFromPDDoc(doc);
  return window != nullptr ? KVDocGetPageView(window) : nullptr;
}
