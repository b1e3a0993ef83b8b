// The text that is selected in a view, the menus that open over it, and the clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/pdf/geometry.h"
#include "host/viewer/views.h"

namespace host {

/// The item of the context menu and of the hover menu that copies with formatting.
inline constexpr std::string_view kCopyWithFormattingItem = "RTF";

/// Kept in `State`.
struct Clipboard {
  /// None after a copy that was refused, or that gave nothing.
  std::optional<std::string> rtf;
};

/// Selects the text in an area of user space. False, with nothing selected, when there is none.
bool SelectText(View& view, int32_t pageNumber, const Rect& area);
void ClearSelection(View& view);

/// The viewer's own copy command. False when nothing came of it.
bool CopySelection(View& view);

/// Open a menu over the front view's selection and choose an item, as the user would. They raise when no plug-in has
/// taken the item over, and pass on what that one raises.
void ChooseContextMenuItem(std::string_view name);
void ChooseHoverMenuItem(std::string_view name);

}  // namespace host
