// A document as plain text, in the order in which a screen reader would read it.
#pragma once

#include <cstdint>

#include "sdk/conversion.h"
#include "sdk/entry.h"

/// Writes the text of each page that has any, followed by a form feed and a line break. Raises on a failure or a
/// cancel. `monitor` may be null.
void AccTextConvertDoc(PDDoc doc, KSStm stream, const KVStatusMonitorProcs* monitor);

KVConversionStatus AccTextConvertStreamProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                                            KSCab metadata, KVStatusMonitorProcs* monitor, void* data);
/// After a failure or a cancel, the file keeps the pages that were written.
KVConversionStatus AccTextConvertProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                      KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* data);
/// There are no settings to describe.
void AccTextParamDescProc(KSCab settings, KSCab description);

/// Converts into the file at `path`, and lets errors through. The caller has checked that copying is allowed.
void AccTextConvertToFile(PDDoc doc, KSPathName path, KSFileSys fileSys, const KVStatusMonitorProcs* monitor);

/// The flags with which the structure service is asked for the text.
extern "C" KX_EXPORT uint32_t GetOstrelTextFlags();
