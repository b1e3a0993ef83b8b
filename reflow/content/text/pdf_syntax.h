// Bytes as they are written in names and strings (ISO 32000-1, 7.3.4 and 7.3.5).
#pragma once

#include <string_view>

#include "foundation/memory/containers.h"

/// Two lowercase digits for each byte.
miString HexDigits(std::string_view bytes);
/// With "#" escapes for the bytes that a name cannot hold. It adds no slash.
miString EscapedName(std::string_view name);
/// In parentheses, with parentheses, backslashes and line ends escaped.
miString LiteralString(std::string_view bytes);
