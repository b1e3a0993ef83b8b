// Interned names.
#pragma once

#include <string_view>

#include "sdk/types.h"

namespace host {

/// The atom of `name`, made when it is new. Raises when the atoms have run out.
KSAtom Atom(std::string_view name);

/// Terminated, and lasting for the process. Empty for anything that is no atom.
std::string_view AtomName(KSAtom atom);

}  // namespace host
