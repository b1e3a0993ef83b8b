// The viewer's side of reflowing: it asks the plug-in that has offered to do it.
#pragma once

#include <cstdint>
#include <string>

#include "host/viewer/views.h"
#include "sdk/kest_view_ui.h"

namespace host {

/// What a plug-in has registered. The procedures are null when none has.
const ReflowProcsRec& ReflowProcedures();

struct ReflowOutcome {
  /// Whether the page's content was replaced. Not when it was up to date.
  bool reflowed = false;
  /// Why not, in UTF-8, as far as the plug-in has told.
  std::string reason;
};

/// Brings a page into view and has it fit a window of `windowWidth` points at the view's zoom. When the plug-in changes
/// the zoom instead, it is asked again at the new one.
ReflowOutcome ReflowPage(View& view, int32_t pageNumber, double windowWidth);

/// Gives every page its stored content back. False when none was reflowed, or that failed.
bool Unreflow(View& view);

}  // namespace host
