// A temporary file of a chosen name, in a folder of its own.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// Makes a new, private folder, and returns the path that a file named like the last component of `name` has in it.
/// Null on failure.
KX_EXPORT KSPathName miCreateKSTempFile(KSConstText name, KSFileSys* fileSys);
/// Removes the file and its folder, and releases `path`.
KX_EXPORT void miDestroyTempFile(KSFileSys fileSys, KSPathName path);

}  // extern "C"
