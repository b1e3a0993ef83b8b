// What a save-as handler gives the viewer, and what it gets for one conversion.
#pragma once

#include "sdk/types.h"

/// Any of the procedures may be null.
struct KVProgressMonitorRec {
  uint32_t size = sizeof(KVProgressMonitorRec);
  void (*begin)(void* data) = nullptr;
  void (*end)(void* data) = nullptr;
  void (*setDuration)(int32_t duration, void* data) = nullptr;
  void (*setValue)(int32_t value, void* data) = nullptr;
  void* reserved[2] = {};
  void (*setText)(KSConstText text, void* data) = nullptr;  ///< The text stays the caller's.
};

/// Returns true when the user wants the work to stop.
using KVCancelProc = KSBool (*)(void* data);

enum class KVReportType : int32_t { kMessage = 1, kError = 2 };
/// Tells the user of `code` or of `message`. It takes over `message` and `details`, either of which may be null.
using KVReportProc = void (*)(KVReportType type, KSErrorCode code, KSText message, KSText replacement, KSCab details,
                              void* data);

struct KVStatusMonitorProcs {
  uint32_t size = sizeof(KVStatusMonitorProcs);
  KVProgressMonitorRec* progress = nullptr;
  void* progressData = nullptr;
  KVCancelProc cancel = nullptr;
  void* cancelData = nullptr;
  KVReportProc report = nullptr;
  void* reportData = nullptr;
};

enum class KVConversionStatus : uint16_t { kFailed = 0, kSuccess = 1, kCancelled = 3 };

using KVConversionFlags = uint32_t;
inline constexpr KVConversionFlags kConversionInteractive = 0x4;
inline constexpr KVConversionFlags kConversionDontOverwrite = 0x8;

/// A node of the structure tree as the viewer knows it.
using KVStructNode = struct _t_KVStructNode*;

/// A new cabinet with the handler's defaults, which the caller destroys.
using KVDefaultSettingsProc = KSCab (*)();
/// Describes `settings` to the user, in lines under the keys "1", "2", ... of `description`.
using KVParamDescProc = void (*)(KSCab settings, KSCab description);
/// Lets the user edit `settings`. Returns true when the changes were accepted.
using KVSettingsDialogProc = KSBool (*)(KSCab settings, KSAtom handler);
using KVConvertFileProc = KVConversionStatus (*)(KSCab settings, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                                 KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* data);
using KVConvertStreamProc = KVConversionStatus (*)(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                                                   KSCab metadata, KVStatusMonitorProcs* monitor, void* data);
using KVConvertStructNodeProc = KVConversionStatus (*)(KSCab settings, KVConversionFlags flags, KVStructNode node,
                                                       KSStm stream, KSCab metadata, KVStatusMonitorProcs* monitor);

/// One kind of file.
struct KVFileFilterRec {
  char extension[32] = {};
  uint32_t fileType = 0;  ///< A four-character code, or 0.
  uint32_t reserved = 0;
};

/// A save-as handler. The record and its filters are host blocks; on registration the viewer takes over both, and the
/// display name.
struct KVConversionHandlerRec {
  KSText displayName = nullptr;
  KVFileFilterRec* filters = nullptr;
  uint16_t filterCount = 0;
  uint32_t size = sizeof(KVConversionHandlerRec);
  char uniqueID[256] = {};
  KSBool isSynchronous = true;
  KVDefaultSettingsProc defaultSettings = nullptr;
  KVParamDescProc describeParameters = nullptr;
  KVSettingsDialogProc settingsDialog = nullptr;
  KVConvertFileProc convertFile = nullptr;
  uint32_t idAtom = kNoAtom;  ///< The atom of `uniqueID`, which the settings dialog gets back.
  const char* mimeType = nullptr;
  KSBool convertsToStreams = false;
  KVConvertStreamProc convertStream = nullptr;
  KVConvertStructNodeProc convertStructNode = nullptr;
};
