// Text for the content and the attributes of an XML document.
#pragma once

#include <string_view>

#include "foundation/memory/containers.h"

/// `text` in UTF-8, with &, <, > and " escaped. Characters that XML 1.0 forbids are left out, and half a surrogate pair
/// becomes U+FFFD.
miString EncodeAsXml(std::u16string_view text);
