#include "reflow/engine/structure/mark_info.h"

#include "foundation/atoms.h"
#include "reflow/content/objects/mox_access.h"
#include "sdk/pd_model.h"

namespace {

MoxObj MarkInfoEntry(PDDoc doc, KSAtom key) {
  return MoxDictGet(MoxDictGet(MoxDocGetRoot(PDDocGetMoxDoc(doc)), MarkInfo_K), key);
}

bool IsTrue(MoxObj value) { return MoxObjGetType(value) == MoxType::kBoolean && MoxBooleanValue(value); }

}  // namespace

bool IsTaggedPDF(PDDoc doc) {
  const MoxObj marked = MarkInfoEntry(doc, Marked_K);
  return IsTrue(marked) || MoxAsInt(marked) == 1;
}

bool HasTagSuspects(PDDoc doc) { return IsTrue(MarkInfoEntry(doc, Suspects_K)); }

uint16_t GetLetterspaceFlags(PDDoc doc) {
  return static_cast<uint16_t>(MoxAsInt(MarkInfoEntry(doc, LetterspaceFlags_K)).value_or(0));
}
