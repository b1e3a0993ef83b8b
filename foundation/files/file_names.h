// File names as C strings, and the place of the plug-in's own library.
#pragma once

#include "foundation/text/estr.h"
#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// Sets `string` to the device-independent path.
KX_EXPORT void miKSPathNameToString(KSPathName path, KSFileSys fileSys, EStr string);
/// Splits `path` in place. A directory or an extension that it lacks is null.
KX_EXPORT void miFNBreak(char* path, char** directory, char** base, char** extension);
/// Writes `path` with those parts replaced that are not null. `out` must be large enough, and may be `path`.
KX_EXPORT void miFNDerive(const char* path, const char* directory, const char* base, const char* extension, char* out);

KX_EXPORT bool miIsValidDOSChar(char character);
/// Whether `path` is relative, with eight characters and three for each of its parts at most.
KX_EXPORT bool miIsValidDOSDIPath(const char* path);
/// The same for a path that begins with "/" or with a drive.
KX_EXPORT bool miIsValidDOSPath(const char* path);

/// Writes the folder of the plug-in's library into `PATH_MAX` bytes, and returns `buffer`.
KX_EXPORT char* mdGetAppDir(char* buffer);
/// A new path in the default file system.
KX_EXPORT KSPathName miCreatePathNameOfPluginBinary();

}  // extern "C"
