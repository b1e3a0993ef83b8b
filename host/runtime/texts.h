// The host's text objects.
#pragma once

#include <string>
#include <string_view>

#include "sdk/types.h"

namespace host {

/// The caller's, to be destroyed with `KSTextDestroy`.
KSText NewText(std::u16string units);
void DestroyText(KSText text);

/// Empty for a null text.
std::u16string_view Units(KSConstText text);
std::string Utf8(KSConstText text);

void SetText(KSText text, std::u16string units);

}  // namespace host
