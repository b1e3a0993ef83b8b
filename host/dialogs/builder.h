// From a layout to a dialog's items.
#pragma once

#include "host/dialogs/dialog.h"
#include "host/dialogs/layout.h"

namespace host {

/// Gives an empty dialog the title, items and size that `layout` describes. A container sets its children in a column,
/// or in a row for `align_row` and `align_distribute`. Raises for an element or an argument that the language lacks.
void BuildDialog(Dialog& dialog, const LayoutElement& layout);

}  // namespace host
