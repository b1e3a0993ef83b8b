/*
 * Answers the questions that decide whether a conversion may go ahead: whether the document is
 * tagged, whether its content may be copied, whether the target exists or is empty, and whether
 * tagging is allowed. Messages go to the status monitor when it can take reports; without one, the
 * copy and tagging checks turn to an alert instead. Both file checks rest on the same property
 * lookup.
 */
#include "export/core/conversion/checks.h"

#include "export/core/run/host_errors.h"
#include "export/core/run/status_procs.h"
#include "export/features/settings/settings.h"
#include "foundation/atoms.h"
#include "sdk/kest_view.h"
#include "sdk/mox.h"
#include "sdk/pds.h"

namespace {

miString InterfaceString(StrIDS id) { return CKSText(id).getmiString(CKSText::kInterface); }

KSItemPropsRec ItemProps(KSPathName path, KSFileSys fileSys) {
  KSItemPropsRec props;
  // A failed lookup yields a default record, so the two file checks need no error path of their
  // own.
  return KSFileSysGetItemProps(fileSys, path, &props) == 0 ? props : KSItemPropsRec();
}

/// The details of a report, with one more line that names the output.
ScopedCab DetailsWithOutput(KSPathName path, KSFileSys fileSys) {
  const CKSText name;
  KSFileSysGetNameFromPathAsText(fileSys, path, name.get());
  CKSText line(IDS_REPORT_OUTPUT);
  line += name;

  ScopedCab lines(KSCabNew());
  KSCabPutText(lines.get(), "10", line.detach());
  ScopedCab details(KSCabNew());
  // The lines sit in a cab of their own under "MoreText", and release hands that cab over to the
  // details.
  KSCabPutCab(details.get(), "MoreText", lines.release());
  return details;
}

}  // namespace

bool PDDocIsTagged(PDDoc doc) {
  bool tagged = false;
  // The result is assigned in the last step, so an error anywhere before it leaves the answer
  // false.
  miTry([&] {
    MoxObj root;
    if (!PDDocGetStructTreeRoot(doc, &root) || PDSTreeRootGetNumKids(root) == 0) return;
    const MoxObj markInfo = MoxDictGet(MoxDocGetRoot(PDDocGetMoxDoc(doc)), MarkInfo_K);
    // The type is tested first because a document may have no MarkInfo dictionary to look in.
    tagged = MoxObjGetType(markInfo) == MoxType::kDict && MoxBooleanValue(MoxDictGet(markInfo, Marked_K));
  });
  return tagged;
}

bool CheckDocCopyPerm(PDDoc doc, const KVStatusMonitorProcs* monitor) {
  if (PDDocPermRequest(doc, PDPermObject::kDocument, PDPermOperation::kCopy, nullptr) == kPDPermGranted) return true;
  if (const StatusProcs status(monitor); status.CanReport()) {
    status.ReportMessage(IDS_INSUFFICIENT_PERM);
  } else {
    KVAlertNote(InterfaceString(IDS_INSUFFICIENT_PERM).c_str());
  }
  return false;
}

bool CheckFileExists(const KVStatusMonitorProcs* monitor, KSPathName path, KSFileSys fileSys) {
  if (!ItemProps(path, fileSys).exists) return false;
  // Without a monitor that reports, the answer is still true but nothing is shown.
  if (const StatusProcs status(monitor); status.CanReport()) {
    status.ReportMessage(IDS_DONT_OVERWRITE, DetailsWithOutput(path, fileSys));
  }
  return true;
}

bool CheckFileIsEmpty(KSPathName path, KSFileSys fileSys) { return ItemProps(path, fileSys).fileSize == 0; }

KSBool CheckTWAllowed(PDDoc /*doc*/, KSCab settings, KVStatusMonitorProcs* monitor) {
  return RaiseErrors([&]() -> KSBool {
    // A true setting settles the matter before anyone is asked. Otherwise a reporting monitor gets
    // a message and the answer is no; the question is put to the user only without one.
    if (KSCabGetBool(settings, setting::kUseTagwright, false)) return true;
    const StatusProcs status(monitor);
    if (!status.CanReport()) return KVAlertConfirm(InterfaceString(IDS_USE_TW_QUESTION).c_str());
    status.ReportMessage(IDS_NEEDS_TAGGED_DOC);
    return false;
  });
}
