// The table "KestSupport": memory, error texts, table servers, 16.16 arithmetic, paths, files and streams.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(KestSupport, "KestSupport", 0x90000, 135);

// Memory. A "host block" anywhere in these headers is one that the receiver frees with `KSFree`.

/// Null when memory has run out.
inline constexpr Entry<KestSupportTable, 1, void*(size_t size)> KSMalloc;
/// Null when memory has run out; `block` then stays valid.
inline constexpr Entry<KestSupportTable, 2, void*(void* block, size_t size)> KSRealloc;
inline constexpr Entry<KestSupportTable, 3, void(void* block)> KSFree;

// Error texts

inline constexpr int32_t kErrorSeverityAlways = 4;

/// Writes the message of `code`, cut to `size`, in the interface encoding. Returns `buffer`, or null (and an empty
/// buffer) when the code has no message.
inline constexpr Entry<KestSupportTable, 4, const char*(KSErrorCode code, char* buffer, int32_t size)> KSGetErrorString;
/// A new, non-zero code for `text`.
inline constexpr Entry<KestSupportTable, 5, KSErrorCode(int32_t severity, const char* text)> KSRegisterErrorString;

// Tables that plug-ins offer

using HFTServer = struct _t_HFTServer*;
using HFTProvideProc = HFT (*)(HFTServer server, uint32_t version, void* data);
using HFTServerDestroyProc = void (*)(HFTServer server, void* data);

inline constexpr uint32_t kUnknownHFTVersion = 0xFFFFFFFF;
inline constexpr uint32_t kHFTEntryReplaceable = 1;

struct HFTDataRec {
  uint32_t size = sizeof(HFTDataRec);
  uint32_t entryCount = 0;
  uint32_t version = kUnknownHFTVersion;
  const HFTEntry* entries = nullptr;  ///< The first becomes entry 1.
};

/// Lets `provide` answer look-ups of `name`. The host calls `destroy` when the plug-in is unloaded.
inline constexpr Entry<KestSupportTable, 6,
                       HFTServer(const char* name, HFTProvideProc provide, HFTServerDestroyProc destroy, void* data)>
    HFTServerNew;
inline constexpr Entry<KestSupportTable, 9, void(HFT table)> HFTDestroy;
inline constexpr Entry<KestSupportTable, 10, void(HFT table, int32_t number, HFTEntry callback, uint32_t flags)>
    HFTReplaceEntry;
/// Whether `table`, which may be null, is live.
inline constexpr Entry<KestSupportTable, 57, KSBool(HFT table)> HFTIsValid;
/// The exact version, or `kUnknownHFTVersion`.
inline constexpr Entry<KestSupportTable, 103, uint32_t(HFT table)> HFTGetVersion;
inline constexpr Entry<KestSupportTable, 104, HFT(HFTServer server, const HFTDataRec* data)> HFTNew;

// 16.16 arithmetic. It rounds to nearest, saturates and never traps.

inline constexpr Entry<KestSupportTable, 12, KSFixed(KSFixed a, KSFixed b)> KSFixedMul;
inline constexpr Entry<KestSupportTable, 13, KSFixed(KSFixed dividend, KSFixed divisor)> KSFixedDiv;
/// Decimal text with a point and no trailing zeros, with at most `decimals` places and as many as fit `size`.
inline constexpr Entry<KestSupportTable, 14, void(KSFixed value, char* buffer, size_t size, int32_t decimals)>
    KSFixedToCString;
/// The number that `text` begins with; 0 when there is none.
inline constexpr Entry<KestSupportTable, 15, KSFixed(const char* text)> KSCStringToFixed;
/// The matrix that applies `earlier`, then `later`. `result` may be one of them.
inline constexpr Entry<KestSupportTable, 16,
                       void(KSFixedMatrix* result, const KSFixedMatrix* later, const KSFixedMatrix* earlier)>
    KSFixedMatrixConcat;
/// A singular matrix gives the identity.
inline constexpr Entry<KestSupportTable, 17, void(KSFixedMatrix* result, const KSFixedMatrix* matrix)>
    KSFixedMatrixInvert;
/// The normal rectangle that bounds the transformed `rect`. `result` may be `rect`.
inline constexpr Entry<KestSupportTable, 19,
                       void(KSFixedRect* result, const KSFixedMatrix* matrix, const KSFixedRect* rect)>
    KSFixedMatrixTransformRect;
inline constexpr Entry<KestSupportTable, 110, double(KSFixed value)> KSFixedToDouble;
/// NaN gives 0.
inline constexpr Entry<KestSupportTable, 111, KSFixed(double value)> KSDoubleToFixed;

// File systems and paths. A null file system is the default one. A path that an entry hands out is the caller's, to be
// released with `KSFileSysReleasePath`. A `KSErrorCode` result is 0 on success.

/// The part of a file system that plug-ins may read.
struct KSFileSysRec {
  uint32_t size = sizeof(KSFileSysRec);
  KSBool (*isSamePath)(KSPathName a, KSPathName b) = nullptr;
  KSAtom (*getName)() = nullptr;  ///< May be null.
};

enum class KSItemType : int32_t { kFile, kFolder, kOther };

struct KSItemPropsRec {
  uint32_t size = sizeof(KSItemPropsRec);
  KSBool exists = false;
  KSItemType type = KSItemType::kFile;
  KSBool isHidden = false;
  KSBool isReadOnly = false;
  KSTimeRec created;
  KSTimeRec modified;
  uint32_t fileSize = 0;  ///< Saturated.
  uint32_t reserved[4] = {};
};

inline constexpr Entry<KestSupportTable, 21, KSFileSys()> KSGetDefaultFileSys;
/// The file system offered ahead of the default one, or null.
inline constexpr Entry<KestSupportTable, 120, KSFileSys()> KSGetPreferredFileSys;
/// Announces that a path of `fileSys` is about to be turned into text.
inline constexpr Entry<KestSupportTable, 124, void(KSFileSys fileSys)> KSFileSysWillDisplayPath;

/// A new path, or null. `type` says what the other two are:
/// - "Cstring": a C string, and nothing;
/// - "DIPath", "DIPathWithKSText": a C string or a `KSText`, and null or the folder that it is relative to;
/// - "FolderPathName", "FolderPathNameWithKSText": a folder's path, and a child's name as a C string or a `KSText`.
inline constexpr Entry<KestSupportTable, 52,
                       KSPathName(KSFileSys fileSys, KSAtom type, const void* first, const void* second)>
    KSFileSysCreatePathName;
/// An unused, unguessable path in a private folder, or null.
inline constexpr Entry<KestSupportTable, 65, KSPathName(KSFileSys fileSys, KSPathName sibling)>
    KSFileSysGetTempPathName;
inline constexpr Entry<KestSupportTable, 24, KSPathName(KSFileSys fileSys, KSPathName path)> KSFileSysCopyPath;
/// Null for the root.
inline constexpr Entry<KestSupportTable, 62, KSPathName(KSFileSys fileSys, KSPathName path)> KSFileSysAcquireParent;
inline constexpr Entry<KestSupportTable, 25, void(KSFileSys fileSys, KSPathName path)> KSFileSysReleasePath;

/// The device-independent form, as a host block.
inline constexpr Entry<KestSupportTable, 22, char*(KSFileSys fileSys, KSPathName path, KSPathName relativeTo)>
    KSFileSysDIPathFromPath;
inline constexpr Entry<KestSupportTable, 105,
                       KSErrorCode(KSFileSys fileSys, KSPathName path, KSPathName relativeTo, KSText result)>
    KSFileSysDIPathFromPathAsText;
/// The form that the path type "Cstring" takes back, as a host block.
inline constexpr Entry<KestSupportTable, 61, char*(KSFileSys fileSys, KSPathName path)> KSFileSysDisplayStringFromPath;
inline constexpr Entry<KestSupportTable, 99, KSErrorCode(KSFileSys fileSys, KSPathName path, KSText result)>
    KSFileSysDisplayTextFromPath;
/// A host block.
inline constexpr Entry<KestSupportTable, 70, char*(KSFileSys fileSys, KSPathName path)> KSFileSysURLFromPath;
/// The last component.
inline constexpr Entry<KestSupportTable, 64,
                       KSErrorCode(KSFileSys fileSys, KSPathName path, char* buffer, int32_t size)>
    KSFileSysGetNameFromPath;
inline constexpr Entry<KestSupportTable, 98, KSErrorCode(KSFileSys fileSys, KSPathName path, KSText result)>
    KSFileSysGetNameFromPathAsText;

/// Fails, with `exists` clear, when there is no such item.
inline constexpr Entry<KestSupportTable, 58, KSErrorCode(KSFileSys fileSys, KSPathName path, KSItemPropsRec* props)>
    KSFileSysGetItemProps;
inline constexpr Entry<KestSupportTable, 27, KSErrorCode(KSFileSys fileSys, KSPathName path)> KSFileSysRemoveFile;
/// Fails when the folder is there already.
inline constexpr Entry<KestSupportTable, 72, KSErrorCode(KSFileSys fileSys, KSPathName path, KSBool withParents)>
    KSFileSysCreateFolder;
inline constexpr Entry<KestSupportTable, 73, KSErrorCode(KSFileSys fileSys, KSPathName path)> KSFileSysRemoveFolder;
/// Unix files have no type and creator: setting does nothing, and both read as 0.
inline constexpr Entry<KestSupportTable, 77, void(KSFileSys fileSys, KSPathName path, uint32_t type, uint32_t creator)>
    KSFileSysSetTypeAndCreator;
inline constexpr Entry<KestSupportTable, 78,
                       void(KSFileSys fileSys, KSPathName path, uint32_t* type, uint32_t* creator)>
    KSFileSysGetTypeAndCreator;

// Files

using KSFileMode = uint16_t;
inline constexpr KSFileMode kFileRead = 1;
inline constexpr KSFileMode kFileWrite = 2;
inline constexpr KSFileMode kFileCreate = 4;  ///< Makes the file, or empties the one that is there.

inline constexpr Entry<KestSupportTable, 26,
                       KSErrorCode(KSFileSys fileSys, KSPathName path, KSFileMode mode, KSFile* file)>
    KSFileSysOpenFile;
/// The file is closed even when this fails.
inline constexpr Entry<KestSupportTable, 29, KSErrorCode(KSFile file)> KSFileClose;
inline constexpr Entry<KestSupportTable, 30, void(KSFile file, uint32_t position)> KSFileSetPos;
/// The count read; a short one means the end of the file.
inline constexpr Entry<KestSupportTable, 34, int32_t(KSFile file, char* buffer, int32_t count)> KSFileRead;
inline constexpr Entry<KestSupportTable, 37, KSPathName(KSFile file)> KSFileAcquirePathName;
inline constexpr Entry<KestSupportTable, 38, KSFileSys(KSFile file)> KSFileGetFileSys;

// Streams. The caller closes each one that it opens; a file outlives its streams.

/// Fills `buffer` and returns the count, 0 at the end.
using KSStmReadProc = int32_t (*)(char* buffer, int32_t count, void* data);
/// The next byte, or -1 at the end.
using KSStmByteProc = int32_t (*)(void* data);
/// Returns the count taken; a short one is a failure.
using KSStmWriteProc = int32_t (*)(const char* bytes, int32_t count, void* data);
using KSStmDestroyProc = void (*)(void* data);

struct KSStmHandlerRec {
  uint32_t size = sizeof(KSStmHandlerRec);
  KSStmReadProc read = nullptr;
  KSStmDestroyProc destroy = nullptr;  ///< May be null.
  void* reserved[3] = {};
};

inline constexpr Entry<KestSupportTable, 40, KSStm(KSFile file, int32_t bufferSize)> KSFileStmRdOpen;
inline constexpr Entry<KestSupportTable, 56, KSStm(KSFile file, int32_t bufferSize)> KSFileStmWrOpen;
/// Neither copies nor frees `bytes`.
inline constexpr Entry<KestSupportTable, 41, KSStm(const char* bytes, size_t size)> KSMemStmRdOpen;
inline constexpr Entry<KestSupportTable, 42, KSStm(KSStmReadProc read, void* data)> KSProcStmRdOpen;
/// Asks `next` for no byte beyond those that are read.
inline constexpr Entry<KestSupportTable, 46, KSStm(KSStmByteProc next, void* data)> KSByteProcStmRdOpen;
inline constexpr Entry<KestSupportTable, 83, KSStm(const KSStmHandlerRec* handler, void* data)> KSHandlerStmRdOpen;
inline constexpr Entry<KestSupportTable, 55, KSStm(KSStmWriteProc write, KSStmDestroyProc destroy, void* data)>
    KSProcStmWrOpen;
/// The number of items read: all that were asked for, until the stream ends.
inline constexpr Entry<KestSupportTable, 43, int32_t(char* buffer, int32_t itemSize, int32_t count, KSStm stream)>
    KSStmRead;
/// The number of items written. A failure shows as a short count or a raise, here or at the next flush.
inline constexpr Entry<KestSupportTable, 44, int32_t(const char* bytes, int32_t itemSize, int32_t count, KSStm stream)>
    KSStmWrite;
/// Raises when what was written cannot be stored.
inline constexpr Entry<KestSupportTable, 100, void(KSStm stream)> KSStmFlush;
/// Flushes, and ends the stream even when that raises.
inline constexpr Entry<KestSupportTable, 45, void(KSStm stream)> KSStmClose;

/// Sets the bits of a file's mode that `mask` selects, and returns the mode as it was.
inline constexpr Entry<KestSupportTable, 54, KSFileMode(KSFile file, KSFileMode mode, KSFileMode mask)> KSFileSetMode;

// Unique identifiers

struct KSUUID {
  uint32_t head = 0;  ///< Differs between any two identifiers of one process.
  uint8_t tail[12] = {};
};
inline constexpr size_t kUUIDTextSize = 33;

inline constexpr Entry<KestSupportTable, 84, void(KSUUID* result)> KSUUIDGenerate;
/// Writes 32 hexadecimal digits and a terminator: `kUUIDTextSize` bytes.
inline constexpr Entry<KestSupportTable, 88, void(const KSUUID* uuid, char* buffer)> KSUUIDToCString;
