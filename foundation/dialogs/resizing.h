// Fitting an item to its text, and the rest of its dialog to the item.
#pragma once

#include "foundation/dialogs/wrappers.h"

namespace WDGUtils {

/// Gives the item the height of `text` when that is wrapped to its width: none for a null or empty text.
void ResizeItemToFitText(IWDGItem item, KSConstText text);

/// Sets the item's text, fits the item to it or hides it for an empty one, and moves the items below it to match: up
/// only with `allowShrink`. Those in `ignore`, which is null or ends with the id 0, stay where they are.
void SetTextAndResize(IWDGItem item, KSConstText text, const WDGItemID* ignore, bool growDialog, bool allowShrink);

}  // namespace WDGUtils
