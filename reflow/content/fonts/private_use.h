// Ordinary characters for the private-use values that the glyph lists give to typographic variants.
#pragma once

#include <string_view>

#include "foundation/memory/containers.h"

/// Any other value stays as it is.
miBasicString<char16_t> ReplacePrivateUse(std::u16string_view value);
