// Why text that stands as a table's would is left as text, told when the stand-in is asked to be verbose.
#pragma once

#include <string_view>

#include "host/pdf/geometry.h"

namespace host::tagwright {

/// Tells, on standard error and only when the stand-in is asked to be verbose, why the text within `box` stays text, so
/// that a table that is missed or a lookalike that is caught can be traced to the measure that decided it.
void NoteLeftAsText(const Rect& box, std::string_view reason);

}  // namespace host::tagwright
