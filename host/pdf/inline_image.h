// Finding the end of an inline image (ISO 32000-1, 8.9.7).
#pragma once

#include "host/pdf/object.h"

namespace host {

/// Reads from just behind "BI" through "EI", and not one byte more. Returns the image's dictionary, as a new direct
/// object of `document`. Raises when the stream ends first.
Object ParseInlineImage(KSStm stream, Document& document, Object resources);

}  // namespace host
