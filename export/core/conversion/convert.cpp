/*
 * Converts a document to RTF or to a workbook, into a file or a stream. The file procedures share
 * ConvertToFile, which looks after the output file and passes its stream to the format's convert
 * function. Both formats then meet in ConvertDocToStream, which checks the copy permission, works
 * on a temporary copy if the document is untagged, and calls RTFManager. Outcome turns a returned
 * value or a raised error into the status that the host gets.
 */
#include "export/core/conversion/convert.h"

#include "export/core/conversion/checks.h"
#include "export/core/conversion/outcome.h"
#include "export/core/conversion/output_file.h"
#include "export/core/conversion/temp_copy.h"
#include "export/core/conversion/wait_cursor.h"
#include "export/core/run/manager.h"
#include "export/core/run/status_procs.h"
#include "export/features/settings/settings.h"
#include "sdk/trelli.h"

namespace {

using Run = bool (RTFManager::*)(KSCab, PDDoc, KSStm, KVConversionFlags, KVStatusMonitorProcs*);

/// What tells one format's conversion to a file from the other's.
struct Format {
  // The type is taken from the RTF function, so the workbook function has to keep the same
  // signature.
  decltype(&RtfConvertDocToStream) convert;
  StrIDS failure;
};

constexpr Format kRTF{&RtfConvertDocToStream, IDS_SAVE_FAILED};
constexpr Format kWorkbook{&SpreadsheetConvertDocToStream, IDS_SAVE_SPREAD_NOTABLE};

struct Request {
  KSCab settings;  ///< May be null.
  KVConversionFlags flags;
  PDDoc doc;
  KVStatusMonitorProcs* monitor;
};

// Permission is checked here as well as in ConvertToFile, because the stream procedure comes here
// directly.
bool ConvertDocToStream(Run run, const Request& request, KSStm stream) {
  if (!CheckDocCopyPerm(request.doc, request.monitor) || stream == nullptr) return false;

  // Declared before the cursor and the settings, so it is destroyed after them and outlasts the
  // whole run.
  TempCopy copy;
  // A tagged document is used as it is. An error raised while copying stops here and becomes a
  // plain false.
  if (!PDDocIsTagged(request.doc) && miTry([&] { copy.Make(request.doc); }) != 0) return false;

  const WaitCursor cursor;
  // The holder owns a cab only when the caller gave none; the caller's own cab is never freed
  // here.
  const ScopedCab ownSettings(request.settings == nullptr ? KSCabNew() : nullptr);
  KSCab settings = request.settings != nullptr ? request.settings : ownSettings.get();
  // This writes into the caller's cab if there is one. The value is true exactly when a copy was
  // made, so the manager is told to tag the copy and not the source.
  KSCabPutBool(settings, setting::kNeedsTagging, copy.get() != nullptr);

  PDDoc doc = copy.get() != nullptr ? copy.get() : request.doc;
  return (*RTFManager::Create().*run)(settings, doc, stream, request.flags, request.monitor);
}

// Falls back to a stop alert when the monitor takes no reports.
void ReportFailure(StrIDS id, const KVStatusMonitorProcs* monitor) {
  if (const StatusProcs status(monitor); status.CanReport()) return status.ReportMessage(id);
  const CKSText message(id);
  KVAlertParamsRec alert{.icon = kAlertIconStop, .message = message.get()};
  KVAlertWithParams(&alert);
}

// The steps run in a fixed order: refuse, open, convert, close, clean up, report. The status is
// settled before the clean-up, so a conversion that succeeds but leaves 0 bytes still returns
// success although its file is removed.
KVConversionStatus ConvertToFile(const Format& format, const Request& request, KSPathName path, KSFileSys fileSys) {
  bool keepsExisting = false;
  OutputFile file;
  const Outcome outcome = Attempt([&] {
    // The target is looked up only if the flag forbids overwriting. The result is kept outside the
    // lambda because it also silences the general failure message below.
    keepsExisting = (request.flags & kConversionDontOverwrite) != 0 && CheckFileExists(request.monitor, path, fileSys);
    // Opening empties the file, so a refusal has to come first.
    if (keepsExisting || !CheckDocCopyPerm(request.doc, request.monitor)) return false;
    file.Open(path, fileSys);
    const bool converted = format.convert(request.settings, request.flags, request.doc, file.stream(), request.monitor);
    // Closing belongs to the attempt: if the data cannot be stored, this raises before the result
    // is returned, and the conversion does not count as a success.
    file.Close();
    return converted;
  });
  // After an error the stream and file may still be open, and they have to be closed before the
  // file is removed. After a normal close this finds nothing to do.
  file.Abandon();

  const KVConversionStatus status = outcome.Status();
  miIgnoreErrors([&] {
    // A refusal comes before the file is opened, so WasOpened is false and an existing file stays
    // untouched.
    if (file.WasOpened() && (status != KVConversionStatus::kSuccess || CheckFileIsEmpty(path, fileSys))) {
      KSFileSysRemoveFile(fileSys, path);
    }
  });
  // The general message is for failures not yet explained: either no error was raised, or the
  // monitor could not take it. A cancelled run gets none.
  if (!outcome.ReportError(request.monitor) && status == KVConversionStatus::kFailed && !keepsExisting) {
    miIgnoreErrors([&] { ReportFailure(format.failure, request.monitor); });
  }
  return status;
}

}  // namespace

KVConversionStatus RtfConvertFileProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                      KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* /*data*/) {
  return ConvertToFile(kRTF, {settings, flags, doc, monitor}, path, fileSys);
}

KVConversionStatus SpreadsheetConvertFileProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                              KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* /*data*/) {
  return ConvertToFile(kWorkbook, {settings, flags, doc, monitor}, path, fileSys);
}

KVConversionStatus RtfConvertStreamProc(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                                        KSCab /*metadata*/, KVStatusMonitorProcs* monitor, void* /*data*/) {
  return AttemptAndReport(monitor, [&] { return RtfConvertDocToStream(settings, flags, doc, stream, monitor); });
}

KVConversionStatus RtfConvertStructNodeProc(KSCab settings, KVConversionFlags /*flags*/, KVStructNode node,
                                            KSStm stream, KSCab /*metadata*/, KVStatusMonitorProcs* monitor) {
  return AttemptAndReport(monitor, [&] {
    // A null node or stream leaves this null, which ends the attempt as failed without an error.
    TrelliNode chosen = node != nullptr && stream != nullptr ? TrelliNodeFromViewerNode(node) : nullptr;
    if (chosen == nullptr || !CheckDocCopyPerm(TrelliDocGetPDDoc(TrelliNodeGetDoc(chosen)), monitor)) return false;
    const WaitCursor cursor;
    return RTFManager::Create()->Process(settings, node, stream, monitor);
  });
}

bool RtfConvertDocToStream(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                           KVStatusMonitorProcs* monitor) {
  // The Run parameter type picks the overload of Process that takes a document; the structure node
  // procedure calls another.
  return ConvertDocToStream(&RTFManager::Process, {settings, flags, doc, monitor}, stream);
}

bool SpreadsheetConvertDocToStream(KSCab settings, KVConversionFlags flags, PDDoc doc, KSStm stream,
                                   KVStatusMonitorProcs* monitor) {
  return ConvertDocToStream(&RTFManager::ProcessSpreadsheet, {settings, flags, doc, monitor}, stream);
}
