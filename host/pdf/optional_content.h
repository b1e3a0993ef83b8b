// Optional content (ISO 32000-1, 8.11).
#pragma once

#include "host/pdf/object.h"

namespace host {

/// Whether the content of a group or a membership dictionary is shown in its document's default configuration.
/// True for any other object.
bool IsVisible(Object membership);

}  // namespace host
