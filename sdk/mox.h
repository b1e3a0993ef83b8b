// The table "Mox": PDF objects.
//
// References are resolved. A direct dictionary or array is live: an edit through its handle shows in its parent. A
// missing key, an index out of range or a read of the wrong kind gives null, 0 or `kNoAtom`, and no error. Every edit
// sets the document's modified flag.
#pragma once

#include "sdk/entry.h"
#include "sdk/types.h"

KX_DECLARE_TABLE(Mox, "Mox", 0x90000, 85);

enum class MoxType : int32_t { kNull, kInteger, kReal, kBoolean, kName, kString, kDict, kArray, kStream };
enum class MoxOpenMode : int32_t { kRaw, kDecrypted, kDecoded };

/// An index that `MoxArrayInsert` takes to mean the end.
inline constexpr int32_t kMoxArrayEnd = INT32_MAX;

/// Gets a dictionary's key (a name) and value, or an array's element and null. Returns true to go on.
using MoxEnumProc = KSBool (*)(MoxObj first, MoxObj second, void* data);

/// Identity for indirect objects, dictionaries and arrays; equal values for the rest.
inline constexpr Entry<MoxTable, 1, KSBool(MoxObj a, MoxObj b)> MoxObjEqual;
/// A stable total order, also across documents, in which exactly the equal objects give 0.
inline constexpr Entry<MoxTable, 60, int32_t(MoxObj a, MoxObj b)> MoxObjCmp;
inline constexpr Entry<MoxTable, 2, MoxType(MoxObj object)> MoxObjGetType;
inline constexpr Entry<MoxTable, 3, KSBool(MoxObj object)> MoxObjIsIndirect;
/// False when `visit` stopped it.
inline constexpr Entry<MoxTable, 4, KSBool(MoxObj container, MoxEnumProc visit, void* data)> MoxObjEnum;
/// May be null for the null object and for direct scalars.
inline constexpr Entry<MoxTable, 5, MoxDoc(MoxObj object)> MoxObjGetDoc;
/// With `copyIndirect`, the indirect objects reached are duplicated too, even within one document.
inline constexpr Entry<MoxTable, 51, MoxObj(MoxObj object, MoxDoc destination, KSBool copyIndirect)> MoxObjCopy;
/// Removes the object from its document, but not the indirect objects that it refers to.
inline constexpr Entry<MoxTable, 15, void(MoxObj object)> MoxObjDestroy;

inline constexpr Entry<MoxTable, 6, MoxObj()> MoxNewNull;
inline constexpr Entry<MoxTable, 7, MoxObj(MoxDoc doc, KSBool indirect, int32_t value)> MoxNewInteger;
inline constexpr Entry<MoxTable, 8, MoxObj(MoxDoc doc, KSBool indirect, KSFixed value)> MoxNewFixed;
inline constexpr Entry<MoxTable, 79, MoxObj(MoxDoc doc, KSBool indirect, float value)> MoxNewFloat;
inline constexpr Entry<MoxTable, 9, MoxObj(MoxDoc doc, KSBool indirect, KSBool value)> MoxNewBoolean;
inline constexpr Entry<MoxTable, 10, MoxObj(MoxDoc doc, KSBool indirect, KSAtom name)> MoxNewName;
inline constexpr Entry<MoxTable, 11, MoxObj(MoxDoc doc, KSBool indirect, const char* bytes, int32_t length)>
    MoxNewString;
/// Empty, with room for `capacity`.
inline constexpr Entry<MoxTable, 12, MoxObj(MoxDoc doc, KSBool indirect, int32_t capacity)> MoxNewArray;
inline constexpr Entry<MoxTable, 13, MoxObj(MoxDoc doc, KSBool indirect, int32_t capacity)> MoxNewDict;
/// Drains `source` during the call: `length` bytes from `start`, or all of it for a negative length. With `encode` the
/// bytes are encoded by the /Filter of `attributes`; without, they are taken to be encoded already.
inline constexpr Entry<MoxTable, 14,
                       MoxObj(MoxDoc doc, KSBool indirect, KSStm source, int32_t start, KSBool encode,
                              MoxObj attributes, MoxObj encodeParameters, int32_t length)>
    MoxNewStream;

/// Converts a real.
inline constexpr Entry<MoxTable, 16, int32_t(MoxObj number)> MoxIntegerValue;
/// Converts an integer.
inline constexpr Entry<MoxTable, 17, KSFixed(MoxObj number)> MoxFixedValue;
inline constexpr Entry<MoxTable, 18, KSBool(MoxObj boolean)> MoxBooleanValue;
inline constexpr Entry<MoxTable, 19, KSAtom(MoxObj name)> MoxNameValue;
/// The object's own bytes.
inline constexpr Entry<MoxTable, 20, const char*(MoxObj string, int32_t* length)> MoxStringValue;
/// The bytes as a host block, ended by a zero unit.
inline constexpr Entry<MoxTable, 57, char*(MoxObj string, int32_t* length)> MoxCopyStringValue;
/// Asks for the string to be written in hexadecimal.
inline constexpr Entry<MoxTable, 52, void(MoxObj string, KSBool hex)> MoxStringSetHexFlag;

// The dictionary entries also take a stream, and then work on its dictionary.

/// The value under `key`; the null object when it is absent or `dict` is no dictionary.
inline constexpr Entry<MoxTable, 21, MoxObj(MoxObj dict, KSAtom key)> MoxDictGet;
inline constexpr Entry<MoxTable, 22, void(MoxObj dict, KSAtom key, MoxObj value)> MoxDictPut;
/// The removed value's handle stays usable.
inline constexpr Entry<MoxTable, 23, void(MoxObj dict, KSAtom key)> MoxDictRemove;
inline constexpr Entry<MoxTable, 24, KSBool(MoxObj dict, KSAtom key)> MoxDictKnown;

inline constexpr Entry<MoxTable, 25, MoxObj(MoxObj array, int32_t index)> MoxArrayGet;
/// An index equal to the length appends.
inline constexpr Entry<MoxTable, 26, void(MoxObj array, int32_t index, MoxObj value)> MoxArrayPut;
/// An index beyond the end appends.
inline constexpr Entry<MoxTable, 27, void(MoxObj array, int32_t index, MoxObj value)> MoxArrayInsert;
/// Removes the first element equal to `value`.
inline constexpr Entry<MoxTable, 28, void(MoxObj array, MoxObj value)> MoxArrayRemove;
inline constexpr Entry<MoxTable, 42, void(MoxObj array, int32_t index)> MoxArrayRemoveNth;
inline constexpr Entry<MoxTable, 29, int32_t(MoxObj array)> MoxArrayLength;

/// The length of the encoded data.
inline constexpr Entry<MoxTable, 30, int32_t(MoxObj stream)> MoxStreamLength;
inline constexpr Entry<MoxTable, 31, MoxObj(MoxObj stream)> MoxStreamDict;
/// A new read stream over the data. Several may be open at once.
inline constexpr Entry<MoxTable, 32, KSStm(MoxObj stream, MoxOpenMode mode)> MoxStreamOpenStm;

/// Gets the offset in the file at which one revision ends. Returns true to go on.
using MoxRevisionProc = KSBool (*)(MoxDoc doc, int32_t offset, void* data);

inline constexpr Entry<MoxTable, 34, MoxObj(MoxDoc doc)> MoxDocGetRoot;
inline constexpr Entry<MoxTable, 35, MoxObj(MoxDoc doc)> MoxDocGetInfoDict;
inline constexpr Entry<MoxTable, 36, void(MoxDoc doc, KSBool modified)> MoxDocSetModified;
inline constexpr Entry<MoxTable, 53, KSBool(MoxDoc doc, MoxRevisionProc visit, void* data)> MoxDocEnumRevisions;
/// An empty scratch document that belongs to no PDF document. The caller closes it.
inline constexpr Entry<MoxTable, 40, MoxDoc(uint32_t flags)> MoxDocCreate;
inline constexpr Entry<MoxTable, 39, void(MoxDoc doc)> MoxDocClose;
