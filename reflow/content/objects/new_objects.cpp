#include "reflow/content/objects/new_objects.h"

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/content/objects/mox_access.h"
#include "reflow/content/objects/mox_wrappers.h"

namespace {

MoxObj CopyDict(MoxDoc doc, MoxObj dict) {
  const miVector<KSAtom> keys = MoxDictGetKeys(dict);
  const MoxObj copy = MoxNewDict(doc, false, static_cast<int32_t>(keys.size()));
  for (const KSAtom key : keys) MoxDictPut(copy, key, CopyMoxObj(doc, MoxDictGet(dict, key), false));
  return copy;
}

MoxObj CopyArray(MoxDoc doc, MoxObj array) {
  const int32_t length = MoxArrayLength(array);
  const MoxObj copy = MoxNewArray(doc, false, length);
  for (int32_t i = 0; i < length; ++i) MoxArrayPut(copy, i, CopyMoxObj(doc, MoxArrayGet(array, i), false));
  return copy;
}

}  // namespace

MoxObj CharToStream(MoxDoc doc, const char* buffer, int32_t length, bool compress) {
  if (buffer == nullptr || length < 0) miRaise(kErrBadParameter);
  const CMoxDoc maker(doc);
  const CMoxDict attributes = maker.newDict(3, false);
  if (compress) MoxDictPutName(attributes, Filter_K, FlateDecode_K);
  const CKSStm source({buffer, static_cast<size_t>(length)});
  return maker.newStream(source, attributes, {}, 0, length, compress);
}

MoxObj CopyMoxObj(MoxDoc doc, MoxObj object, bool copyIndirect) {
  if (!MoxObjIsIndirect(object)) return MoxObjCopy(object, doc, false);
  if (!copyIndirect) return object;
  switch (MoxObjGetType(object)) {
    case MoxType::kInteger:
      return MoxNewInteger(doc, false, MoxIntegerValue(object));
    case MoxType::kReal:
      return MoxNewFixed(doc, false, MoxFixedValue(object));
    case MoxType::kBoolean:
      return MoxNewBoolean(doc, false, MoxBooleanValue(object));
    case MoxType::kName:
      return MoxNewName(doc, false, MoxNameValue(object));
    case MoxType::kString:
      return CMoxDoc(doc).newString(CMoxString(object).value(), false, false);
    case MoxType::kDict:
      return CopyDict(doc, object);
    case MoxType::kArray:
      return CopyArray(doc, object);
    default:
      return MoxNewNull();
  }
}
