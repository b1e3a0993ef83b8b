// Typed entries of PDF dictionaries and arrays. A missing or mistyped entry gives nothing, and never raises.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "foundation/memory/containers.h"
#include "sdk/mox.h"

inline bool MoxIsNull(MoxObj object) { return MoxObjGetType(object) == MoxType::kNull; }
inline bool MoxIsDict(MoxObj object) { return MoxObjGetType(object) == MoxType::kDict; }
inline bool MoxIsArray(MoxObj object) { return MoxObjGetType(object) == MoxType::kArray; }

/// Orders objects by identity, as the keys of a map.
struct MoxObjLess {
  bool operator()(MoxObj a, MoxObj b) const { return MoxObjCmp(a, b) < 0; }
};
using MoxObjSet = std::set<MoxObj, MoxObjLess, CmiAllocator<MoxObj>>;

/// Null for a direct object that is no dictionary, array or stream.
MoxDoc MoxObj_GetDocOrNull(MoxObj object);
/// A place for a debugger's breakpoint; it does nothing.
void DumpMoxObj(MoxObj object, const char* label);

// Values

/// A real is not accepted.
std::optional<int32_t> MoxAsInt(MoxObj object);
/// An integer, saturated, or a real.
std::optional<KSFixed> MoxAsFixed(MoxObj object);
/// An integer or a real.
std::optional<double> MoxAsNumber(MoxObj object);
/// From [left bottom right top], not normalised.
std::optional<KSFixedRect> MoxAsBBox(MoxObj object);
std::optional<KSAtom> MoxAsName(MoxObj object);
/// The object's own bytes.
std::optional<std::string_view> MoxAsString(MoxObj object);
/// The bytes of a string up to its first zero.
std::optional<std::string_view> MoxStringValueUnix(MoxObj object);
bool MoxObjIsThisString(MoxObj object, std::string_view text);

// Reading

std::optional<MoxObj> MoxDictGetDict(MoxObj dict, KSAtom key);
std::optional<MoxObj> MoxDictGetArray(MoxObj dict, KSAtom key);
std::optional<MoxObj> MoxDictGetStream(MoxObj dict, KSAtom key);
std::optional<int32_t> MoxDictGetInt(MoxObj dict, KSAtom key);
int32_t MoxDictGetIntOrZero(MoxObj dict, KSAtom key);
std::optional<KSFixed> MoxDictGetFixed(MoxObj dict, KSAtom key);
std::optional<float> MoxDictGetFloat(MoxObj dict, KSAtom key);
std::optional<std::array<KSFixed, 4>> MoxDictGetFixed4(MoxObj dict, KSAtom key);
std::optional<std::array<float, 4>> MoxDictGetFloat4(MoxObj dict, KSAtom key);
std::optional<KSFixedRect> MoxDictGetBBox(MoxObj dict, KSAtom key);
std::optional<KSFixedMatrix> MoxDictGetFixedMatrix(MoxObj dict, KSAtom key);
std::optional<KSAtom> MoxDictGetName(MoxObj dict, KSAtom key);
/// The object's own bytes.
std::optional<std::string_view> MoxDictGetString(MoxObj dict, KSAtom key);
/// The same, up to the first zero.
std::optional<std::string_view> MoxDictGetCString(MoxObj dict, KSAtom key);
int32_t MoxDictGetStringLength(MoxObj dict, KSAtom key);
/// In the host's order.
miVector<KSAtom> MoxDictGetKeys(MoxObj dict);
/// The entry of a page, or else of the nearest node above it in the page tree that has one; or the null object.
MoxObj MoxPageGetInherited(MoxObj pageDict, KSAtom key);

std::optional<int32_t> MoxArrayGetInt(MoxObj array, int32_t index);
std::optional<KSFixed> MoxArrayGetFixed(MoxObj array, int32_t index);

// Writing. The new objects are direct, and made in the container's document.

/// The dictionary under `key`; anything else there is replaced by an empty one.
MoxObj MoxDictForceDict(MoxObj dict, KSAtom key);
/// The same, with a new dictionary made indirect.
MoxObj MoxDictForceDictIndirect(MoxObj dict, KSAtom key);
/// Puts `value`, and destroys the direct object that it displaces, which the host would keep until the document closes.
void MoxDictReplace(MoxObj dict, KSAtom key, MoxObj value);
void MoxDictPutInt(MoxObj dict, KSAtom key, int32_t value);
void MoxDictPutFixed(MoxObj dict, KSAtom key, KSFixed value);
void MoxDictPutFloat(MoxObj dict, KSAtom key, float value);
void MoxDictPutName(MoxObj dict, KSAtom key, KSAtom name);
void MoxDictPutString(MoxObj dict, KSAtom key, std::string_view bytes);
void MoxDictPutCString(MoxObj dict, KSAtom key, const char* text);
void MoxDictPutFixed4(MoxObj dict, KSAtom key, const std::array<KSFixed, 4>& values);
void MoxDictPutFloat4(MoxObj dict, KSAtom key, const std::array<float, 4>& values);
void MoxDictPutBBox(MoxObj dict, KSAtom key, const KSFixedRect& box);
void MoxDictPutFixedMatrix(MoxObj dict, KSAtom key, const KSFixedMatrix& matrix);

void MoxArrayPutInt(MoxObj array, int32_t index, int32_t value);
void MoxArrayPutFixed(MoxObj array, int32_t index, KSFixed value);
void MoxArrayPutString(MoxObj array, int32_t index, std::string_view bytes);
void MoxArrayPutCString(MoxObj array, int32_t index, const char* text);
