// The attribute classes of a structure tree.
#pragma once

#include <memory>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

/// Maps a class name to its attribute objects, which stay the document's. Every layout style holds one, so copies share
/// their entries until one of them is changed.
class ReflowClassMapRec {
 public:
  ReflowClassMapRec() = default;
  explicit ReflowClassMapRec(MoxObj classMap) { SetClassMap(classMap); }

  /// Adds the entries of a /ClassMap dictionary.
  void SetClassMap(MoxObj classMap);
  void AddToClassMapData(KSAtom className, MoxObj attributes);

  /// A dictionary, or an array of dictionaries and revision numbers; the null object when nothing fits `revision`.
  MoxObj GetClassMapEntry(KSAtom className, int32_t revision) const;

 private:
  using Classes = miMap<KSAtom, MoxObj>;

  static KSBool UpdateClassMapData(MoxObj key, MoxObj value, void* clientData);

  std::shared_ptr<Classes> classes_;
};
