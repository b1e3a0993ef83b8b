// The procedures through which the host converts to RTF and to a workbook.
#pragma once

#include "sdk/conversion.h"

/// A file that was opened is removed again unless the conversion succeeds and leaves something in it.
KVConversionStatus RtfConvertFileProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                      KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* data);
KVConversionStatus SpreadsheetConvertFileProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                              KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* data);

KVConversionStatus RtfConvertStreamProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                                        KSCab metadata, KVStatusMonitorProcs* monitor, void* data);
KVConversionStatus RtfConvertStructNodeProc(KSCab settings, KVConversionFlags flags, KVStructNode node, KSStm stream,
                                            KSCab metadata, KVStatusMonitorProcs* monitor);

/// Both return whether they wrote anything, and let errors through. An untagged document is exported from a copy.
bool RtfConvertDocToStream(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                           KVStatusMonitorProcs* monitor);
bool SpreadsheetConvertDocToStream(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                                   KVStatusMonitorProcs* monitor);
