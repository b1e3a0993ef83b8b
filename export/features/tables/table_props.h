// The RTF control words for the values of a table's attributes.
#pragma once

#include <string_view>

#include "sdk/types.h"

/// The word for `value`, or else for the attribute's "Default"; empty when it has neither.
std::string_view GetTableProp_Name(KSAtom attribute, KSAtom value);
