// Drawing without a screen: what is drawn on is the record of the texts that stand on it.
#pragma once

#include <string>
#include <vector>

#include "sdk/wdg.h"

struct _Opaque_WDGDrawer {
  WDGRect bounds;
  /// In the order of their drawing.
  std::vector<std::u16string> texts;
};

namespace host {

using Drawer = _Opaque_WDGDrawer;

/// Offers the drawer and image suites.
void ServeDrawing();

}  // namespace host
