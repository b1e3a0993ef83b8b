// What a conversion asks about its document and its target before it begins. `monitor` may be null throughout.
#pragma once

#include "sdk/conversion.h"
#include "sdk/entry.h"

/// Whether the document has a structure tree with content, and is marked as a tagged one. False after a host error.
bool PDDocIsTagged(PDDoc doc);

/// Whether the document's content may be copied. If not, the user is told.
bool CheckDocCopyPerm(PDDoc doc, const KVStatusMonitorProcs* monitor);

/// Whether there is an item at `path`. If so, it is reported that saving would overwrite it.
bool CheckFileExists(const KVStatusMonitorProcs* monitor, KSPathName path, KSFileSys fileSys);

/// True also for a file that is not there.
bool CheckFileIsEmpty(KSPathName path, KSFileSys fileSys);

/// Whether an untagged document may be tagged: by the settings, or else by the user, where there is one to ask.
extern "C" KX_EXPORT KSBool CheckTWAllowed(PDDoc doc, KSCab settings, KVStatusMonitorProcs* monitor);
