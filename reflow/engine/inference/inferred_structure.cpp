/*
 * Holds the objects of an inferred structure and destroys them when it goes, and puts its root
 * into the catalog or takes it out.
 */
#include "reflow/engine/inference/inferred_structure.h"

#include "foundation/atoms.h"
#include "reflow/engine/undo/modified_flag.h"
#include "sdk/mox.h"

InferredStructure::~InferredStructure() {
  miIgnoreErrors([&] {
    const ModifiedFlagKeeper modifiedFlag(doc_);
    for (const MoxObj object : owned_) MoxObjDestroy(object);
  });
}

MoxObj InferredStructure::Own(MoxObj object) {
  if (const KSErrorCode error = miTry([&] { owned_.push_back(object); })) {
    // The list could not take the object, so nothing would ever destroy it later.
    MoxObjDestroy(object);
    miRaise(error);
  }
  return object;
}

void InferredStructure::InstallStructTreeRoot() const {
  MoxDictPut(MoxDocGetRoot(PDDocGetMoxDoc(doc_)), StructTreeRoot_K, root);
}

void InferredStructure::CleanupStructTreeRoot() const {
  const MoxObj catalog = MoxDocGetRoot(PDDocGetMoxDoc(doc_));
  // Another tree in the catalog is left in place.
  if (MoxObjEqual(MoxDictGet(catalog, StructTreeRoot_K), root)) MoxDictRemove(catalog, StructTreeRoot_K);
}
