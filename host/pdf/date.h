// Date strings (ISO 32000-1, 7.9.4).
#pragma once

#include <optional>
#include <string_view>

#include "sdk/types.h"

namespace host {

/// Nothing unless `text` names a day that exists. All but the year may be left out.
std::optional<KSTimeRec> ParseDate(std::string_view text);

}  // namespace host
