/*
 * Reads and writes typed entries of PDF dictionaries and arrays through the host's object calls. A
 * read fetches the object and passes it to a converter that checks its type, so a mismatch comes
 * out as an empty optional. A write makes a direct object in the container's document and then
 * puts it there; boxes, matrices and other groups of numbers share `AsNumbers` and `PutNumbers`.
 * Real numbers travel as 16.16 throughout, which limits the range and precision of the float
 * functions too.
 */
#include "reflow/content/objects/mox_access.h"

#include <algorithm>
#include <span>

#include "foundation/atoms.h"
#include "foundation/util/rounding.h"
#include "reflow/content/geometry/fixed_math.h"
#include "sdk/kest_support.h"

namespace {

// The type must match exactly, so a stream isn't accepted where a dictionary is asked for.
std::optional<MoxObj> EntryOfType(MoxObj dict, KSAtom key, MoxType type) {
  const MoxObj value = MoxDictGet(dict, key);
  return MoxObjGetType(value) == type ? std::optional(value) : std::nullopt;
}

// All or nothing: one element that is no number rejects the whole array. Elements after the first
// `Count` are not looked at.
template <size_t Count>
std::optional<std::array<KSFixed, Count>> AsNumbers(MoxObj array) {
  std::array<KSFixed, Count> values{};
  for (size_t i = 0; i < Count; ++i) {
    const auto value = MoxArrayGetFixed(array, static_cast<int32_t>(i));
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  return values;
}

// The array is filled before it is put in the dictionary, so the old entry stays until all the
// numbers are ready.
void PutNumbers(MoxObj dict, KSAtom key, std::span<const KSFixed> values) {
  const MoxObj array = MoxNewArray(MoxObjGetDoc(dict), false, static_cast<int32_t>(values.size()));
  int32_t index = 0;
  for (const KSFixed value : values) MoxArrayPutFixed(array, index++, value);
  MoxDictPut(dict, key, array);
}

MoxObj ForceDict(MoxObj dict, KSAtom key, bool indirect) {
  // An existing dictionary is returned as it is; `indirect` matters only for a new one.
  if (const auto existing = MoxDictGetDict(dict, key)) return *existing;
  const MoxObj created = MoxNewDict(MoxObjGetDoc(dict), indirect, 4);
  MoxDictPut(dict, key, created);
  return created;
}

MoxObj NewStringFor(MoxObj container, std::string_view bytes) {
  return MoxNewString(MoxObjGetDoc(container), false, bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace

MoxDoc MoxObj_GetDocOrNull(MoxObj object) {
  const MoxType type = MoxObjGetType(object);
  // The checks come first so that the host is never asked for the document of a direct number,
  // name, string or null.
  const bool isContainer = type == MoxType::kDict || type == MoxType::kArray || type == MoxType::kStream;
  return isContainer || MoxObjIsIndirect(object) ? MoxObjGetDoc(object) : nullptr;
}

void DumpMoxObj(MoxObj /*object*/, const char* /*label*/) {}

std::optional<int32_t> MoxAsInt(MoxObj object) {
  if (MoxObjGetType(object) != MoxType::kInteger) return std::nullopt;
  return MoxIntegerValue(object);
}

std::optional<KSFixed> MoxAsFixed(MoxObj object) {
  const MoxType type = MoxObjGetType(object);
  // 16.16 ends just below 32768, so an integer such as 40000 saturates.
  if (type == MoxType::kInteger) return IntToFixed(MoxIntegerValue(object));
  if (type == MoxType::kReal) return MoxFixedValue(object);
  return std::nullopt;
}

std::optional<double> MoxAsNumber(MoxObj object) {
  // Integers are tried first to keep their full value: 100000 stays 100000 here, while
  // `MoxAsFixed` would saturate it.
  if (const std::optional<int32_t> integer = MoxAsInt(object)) return *integer;
  if (const std::optional<KSFixed> real = MoxAsFixed(object)) return KSFixedToDouble(*real);
  return std::nullopt;
}

std::optional<KSFixedRect> MoxAsBBox(MoxObj object) {
  const auto values = AsNumbers<4>(object);
  if (!values) return std::nullopt;
  // PDF stores the bottom second, but `KSFixedRect` has the top there: [0 0 612 792] becomes {0,
  // 792, 612, 0}.
  const auto [left, bottom, right, top] = *values;
  return KSFixedRect{left, top, right, bottom};
}

std::optional<KSAtom> MoxAsName(MoxObj object) {
  if (MoxObjGetType(object) != MoxType::kName) return std::nullopt;
  return MoxNameValue(object);
}

std::optional<std::string_view> MoxAsString(MoxObj object) {
  if (MoxObjGetType(object) != MoxType::kString) return std::nullopt;
  int32_t length = 0;
  const char* bytes = MoxStringValue(object, &length);
  // The length comes from the host, so zeros inside the string are kept. The view owns nothing and
  // must not outlive the object's bytes.
  return std::string_view(bytes, static_cast<size_t>(length));
}

std::optional<std::string_view> MoxStringValueUnix(MoxObj object) {
  const auto bytes = MoxAsString(object);
  if (!bytes) return std::nullopt;
  // Without a zero `find` gives `npos`, and `substr` then returns the whole string.
  return bytes->substr(0, bytes->find('\0'));
}

// An empty optional never equals a text, so an object that is no string gives false even for an
// empty `text`.
bool MoxObjIsThisString(MoxObj object, std::string_view text) { return MoxStringValueUnix(object) == text; }

std::optional<MoxObj> MoxDictGetDict(MoxObj dict, KSAtom key) { return EntryOfType(dict, key, MoxType::kDict); }

std::optional<MoxObj> MoxDictGetArray(MoxObj dict, KSAtom key) { return EntryOfType(dict, key, MoxType::kArray); }

std::optional<MoxObj> MoxDictGetStream(MoxObj dict, KSAtom key) { return EntryOfType(dict, key, MoxType::kStream); }

std::optional<int32_t> MoxDictGetInt(MoxObj dict, KSAtom key) { return MoxAsInt(MoxDictGet(dict, key)); }

// The result does not tell a missing or mistyped entry from a stored 0.
int32_t MoxDictGetIntOrZero(MoxObj dict, KSAtom key) { return MoxDictGetInt(dict, key).value_or(0); }

std::optional<KSFixed> MoxDictGetFixed(MoxObj dict, KSAtom key) { return MoxAsFixed(MoxDictGet(dict, key)); }

// The value passes through 16.16, so a stored integer of 40000 comes back as about 32768.
std::optional<float> MoxDictGetFloat(MoxObj dict, KSAtom key) {
  const auto value = MoxDictGetFixed(dict, key);
  return value ? std::optional(FixedToFloat(*value)) : std::nullopt;
}

std::optional<std::array<KSFixed, 4>> MoxDictGetFixed4(MoxObj dict, KSAtom key) {
  return AsNumbers<4>(MoxDictGet(dict, key));
}

std::optional<std::array<float, 4>> MoxDictGetFloat4(MoxObj dict, KSAtom key) {
  const auto values = MoxDictGetFixed4(dict, key);
  if (!values) return std::nullopt;
  std::array<float, 4> converted{};
  std::ranges::transform(*values, converted.begin(), FixedToFloat);
  return converted;
}

std::optional<KSFixedRect> MoxDictGetBBox(MoxObj dict, KSAtom key) { return MoxAsBBox(MoxDictGet(dict, key)); }

std::optional<KSFixedMatrix> MoxDictGetFixedMatrix(MoxObj dict, KSAtom key) {
  const auto values = AsNumbers<6>(MoxDictGet(dict, key));
  if (!values) return std::nullopt;
  const auto [a, b, c, d, h, v] = *values;
  return KSFixedMatrix{a, b, c, d, h, v};
}

std::optional<KSAtom> MoxDictGetName(MoxObj dict, KSAtom key) { return MoxAsName(MoxDictGet(dict, key)); }

std::optional<std::string_view> MoxDictGetString(MoxObj dict, KSAtom key) { return MoxAsString(MoxDictGet(dict, key)); }

std::optional<std::string_view> MoxDictGetCString(MoxObj dict, KSAtom key) {
  return MoxStringValueUnix(MoxDictGet(dict, key));
}

// Counts the bytes after an inner zero too; a missing entry gives 0, just as an empty string does.
int32_t MoxDictGetStringLength(MoxObj dict, KSAtom key) {
  return static_cast<int32_t>(MoxDictGetString(dict, key).value_or("").size());
}

miVector<KSAtom> MoxDictGetKeys(MoxObj dict) {
  miVector<KSAtom> keys;
  // A stream is let through as well, as it has a dictionary of its own; other types give an empty
  // list.
  if (!MoxIsDict(dict) && MoxObjGetType(dict) != MoxType::kStream) return keys;
  // The host takes a plain function pointer, so the lambda captures nothing and gets the vector
  // through `data`. Returning true keeps the enumeration going.
  const MoxEnumProc collect = [](MoxObj key, MoxObj /*value*/, void* data) -> KSBool {
    static_cast<miVector<KSAtom>*>(data)->push_back(MoxNameValue(key));
    return true;
  };
  MoxObjEnum(dict, collect, &keys);
  return keys;
}

MoxObj MoxPageGetInherited(MoxObj pageDict, KSAtom key) {
  constexpr int kMaxTreeDepth = 1024;  // Ends a cycle of /Parent entries.
  MoxObj node = pageDict;
  for (int depth = 0; depth < kMaxTreeDepth; ++depth) {
    const KSAtom type = MoxDictGetName(node, Type_K).value_or(kNoAtom);
    // A node whose /Type is missing or is neither of these ends the search before its entry is
    // read, and this holds for the starting page too.
    if (type != Page_K && type != Pages_K) break;
    if (const MoxObj value = MoxDictGet(node, key); !MoxIsNull(value)) return value;
    node = MoxDictGet(node, Parent_K);
  }
  return {};
}

std::optional<int32_t> MoxArrayGetInt(MoxObj array, int32_t index) { return MoxAsInt(MoxArrayGet(array, index)); }

std::optional<KSFixed> MoxArrayGetFixed(MoxObj array, int32_t index) { return MoxAsFixed(MoxArrayGet(array, index)); }

MoxObj MoxDictForceDict(MoxObj dict, KSAtom key) { return ForceDict(dict, key, false); }

MoxObj MoxDictForceDictIndirect(MoxObj dict, KSAtom key) { return ForceDict(dict, key, true); }

void MoxDictReplace(MoxObj dict, KSAtom key, MoxObj value) {
  // Fetched before the put, since the dictionary no longer leads to it afterwards.
  const MoxObj displaced = MoxDictGet(dict, key);
  MoxDictPut(dict, key, value);
  // An indirect object may be referenced from elsewhere, so it is left alone. Putting back the
  // object that is already there must not destroy it.
  if (!MoxIsNull(displaced) && !MoxObjIsIndirect(displaced) && !MoxObjEqual(displaced, value)) MoxObjDestroy(displaced);
}

// Like the other typed puts, this uses `MoxDictPut` directly, so a displaced direct object is not
// destroyed as `MoxDictReplace` would do.
void MoxDictPutInt(MoxObj dict, KSAtom key, int32_t value) {
  MoxDictPut(dict, key, MoxNewInteger(MoxObjGetDoc(dict), false, value));
}

void MoxDictPutFixed(MoxObj dict, KSAtom key, KSFixed value) {
  MoxDictPut(dict, key, MoxNewFixed(MoxObjGetDoc(dict), false, value));
}

void MoxDictPutFloat(MoxObj dict, KSAtom key, float value) { MoxDictPutFixed(dict, key, KSDoubleToFixed(value)); }

void MoxDictPutName(MoxObj dict, KSAtom key, KSAtom name) {
  MoxDictPut(dict, key, MoxNewName(MoxObjGetDoc(dict), false, name));
}

void MoxDictPutString(MoxObj dict, KSAtom key, std::string_view bytes) {
  MoxDictPut(dict, key, NewStringFor(dict, bytes));
}

// The conversion to a view reads up to the first zero, so `text` must not be null.
void MoxDictPutCString(MoxObj dict, KSAtom key, const char* text) { MoxDictPutString(dict, key, text); }

void MoxDictPutFixed4(MoxObj dict, KSAtom key, const std::array<KSFixed, 4>& values) { PutNumbers(dict, key, values); }

void MoxDictPutFloat4(MoxObj dict, KSAtom key, const std::array<float, 4>& values) {
  std::array<KSFixed, 4> converted{};
  std::ranges::transform(values, converted.begin(), KSDoubleToFixed);
  PutNumbers(dict, key, converted);
}

void MoxDictPutBBox(MoxObj dict, KSAtom key, const KSFixedRect& box) {
  // Back in PDF order, the reverse of `MoxAsBBox`: {0, 792, 612, 0} is written as [0 0 612 792].
  PutNumbers(dict, key, std::array{box.left, box.bottom, box.right, box.top});
}

void MoxDictPutFixedMatrix(MoxObj dict, KSAtom key, const KSFixedMatrix& matrix) {
  // The same order in which `MoxDictGetFixedMatrix` reads the six values.
  PutNumbers(dict, key, std::array{matrix.a, matrix.b, matrix.c, matrix.d, matrix.h, matrix.v});
}

void MoxArrayPutInt(MoxObj array, int32_t index, int32_t value) {
  MoxArrayPut(array, index, MoxNewInteger(MoxObjGetDoc(array), false, value));
}

// Needs only the array's document, so `PutNumbers` can fill an array that no dictionary holds yet.
void MoxArrayPutFixed(MoxObj array, int32_t index, KSFixed value) {
  MoxArrayPut(array, index, MoxNewFixed(MoxObjGetDoc(array), false, value));
}

void MoxArrayPutString(MoxObj array, int32_t index, std::string_view bytes) {
  MoxArrayPut(array, index, NewStringFor(array, bytes));
}

// Stops at the first zero, as `MoxDictPutCString` does; bytes with inner zeros need
// `MoxArrayPutString`.
void MoxArrayPutCString(MoxObj array, int32_t index, const char* text) { MoxArrayPutString(array, index, text); }
