/*
 * Reads attribute objects out of a class map, in which a class has either one object or an array
 * of them. Both lookups go through `ClassEntry`, which insists on a dictionary.
 */
#include "export/core/structure/class_map.h"

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "sdk/mox.h"

namespace {

MoxObj ClassEntry(MoxObj classMap, KSAtom className) {
  if (MoxObjGetType(classMap) != MoxType::kDict) miRaise(kErrBadParameter);
  return MoxDictGet(classMap, className);
}

}  // namespace

int32_t ClassMapGetNumAttrObjs(MoxObj classMap, KSAtom className) {
  const MoxObj entry = ClassEntry(classMap, className);
  const MoxType type = MoxObjGetType(entry);
  // A null entry counts as no objects. An array of three gives 3, so `ClassMapGetAttrObj` then
  // takes the indexes 0 to 2.
  if (type == MoxType::kNull) return 0;
  return type == MoxType::kArray ? MoxArrayLength(entry) : 1;
}

MoxObj ClassMapGetAttrObj(MoxObj classMap, KSAtom className, int32_t index) {
  const MoxObj entry = ClassEntry(classMap, className);
  return MoxObjGetType(entry) == MoxType::kArray ? MoxArrayGet(entry, index) : entry;
}

KSAtom AttrObjGetOwner(MoxObj attributeObject) {
  const MoxType type = MoxObjGetType(attributeObject);
  if (type != MoxType::kDict && type != MoxType::kStream) miRaise(kErrBadParameter);
  if (!MoxDictKnown(attributeObject, O_K)) miRaise(kErrGeneral);
  return MoxNameValue(MoxDictGet(attributeObject, O_K));
}
