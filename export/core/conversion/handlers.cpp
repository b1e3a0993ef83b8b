/*
 * Registers the export formats with the viewer and takes their callbacks down again. Each
 * registration wraps its plain functions as host callbacks, keeps them in a global set, and builds
 * from that set one handler record per file extension. The records hold the same callback pointers
 * as the set, so a term procedure may run only once the host no longer calls the handlers of its
 * family. Filter and handler records are built in host memory because the host takes them over.
 */
#include "export/core/conversion/handlers.h"

#include <cstring>
#include <new>

#include "export/core/conversion/convert.h"
#include "export/features/settings/settings.h"
#include "export/features/settings/settings_dialog.h"
#include "export/features/settings/summary.h"
#include "export/features/text/accessible_text.h"
#include "foundation/callback.h"
#include "foundation/holders.h"
#include "foundation/text/ks_text.h"
#include "sdk/kest_view.h"

namespace {

constexpr uint32_t kTextFileType = 0x54455854;  // 'TEXT'

/// The procedures of a family of handlers. Any may be null.
struct Procedures {
  // A null member means that the family does not offer that operation. A new member also has to be
  // added to ForEach, or it would be neither wrapped nor destroyed.
  KVDefaultSettingsProc defaultSettings = nullptr;
  KVParamDescProc describeParameters = nullptr;
  KVSettingsDialogProc settingsDialog = nullptr;
  KVConvertFileProc convertFile = nullptr;
  KVConvertStreamProc convertStream = nullptr;
  KVConvertStructNodeProc convertStructNode = nullptr;

  // The members differ in type, so the visitor must be generic. It gets each one by reference and
  // can replace it in place.
  template <typename Visit>
  void ForEach(Visit visit) {
    visit(defaultSettings);
    visit(describeParameters);
    visit(settingsDialog);
    visit(convertFile);
    visit(convertStream);
    visit(convertStructNode);
  }
};

// These sets live from registration to termination, since the term procedures need the very
// pointers that were created.
Procedures gRtfCallbacks;
Procedures gSpreadsheetCallbacks;
Procedures gAccTextCallbacks;

// Works on its own copy of the plain functions and returns the wrapped set. Null members stay
// null, which RegisterHandler relies on to see what a format can do.
Procedures CreateCallbacks(Procedures procedures) {
  procedures.ForEach([](auto& procedure) {
    if (procedure != nullptr) procedure = miCreateCallback(procedure);
  });
  return procedures;
}

void DestroyCallbacks(Procedures& callbacks) {
  callbacks.ForEach([](auto& callback) { miDestroyCallback(callback); });
}

// Copies the value into a block from the host's allocator, and raises when there is no memory.
// Until it is released, the holder owns the block, so an error in between does not leak it.
template <typename Record>
HostBlock<Record> NewHostRecord(const Record& value) {
  void* block = KSMalloc(sizeof(Record));
  if (block == nullptr) miRaise(kErrNoMemory);
  return HostBlock<Record>(new (block) Record(value));
}

// Stream support is derived from the callbacks: with a convertStream procedure the handler is
// marked as converting to streams and gets a MIME type, as for RTF; without one, as for the
// workbook, the type is null.
void RegisterHandler(const KVFileFilterRec& filter, StrIDS name, const char* id, const Procedures& callbacks) {
  const bool convertsToStreams = callbacks.convertStream != nullptr;
  CKSText displayName(name);
  HostBlock<KVFileFilterRec> filters = NewHostRecord(filter);
  // The filter count has to match the single filter record made above.
  HostBlock<KVConversionHandlerRec> handler = NewHostRecord<KVConversionHandlerRec>({
      .filterCount = 1,
      .defaultSettings = callbacks.defaultSettings,
      .describeParameters = callbacks.describeParameters,
      .settingsDialog = callbacks.settingsDialog,
      .convertFile = callbacks.convertFile,
      .idAtom = KSAtomFromString(id),
      .mimeType = convertsToStreams ? "text/plain" : nullptr,
      .convertsToStreams = convertsToStreams,
      .convertStream = callbacks.convertStream,
      .convertStructNode = callbacks.convertStructNode,
  });
  // At most one byte less than the field's size is copied, so a longer id is cut and the last byte
  // is never overwritten.
  std::strncpy(handler->uniqueID, id, sizeof handler->uniqueID - 1);
  handler->displayName = displayName.detach();
  // Ownership moves inwards first: the filters go to the handler, and then the handler goes to the
  // host.
  handler->filters = filters.release();
  KVAppRegisterConversionHandler(handler.release());
}

KSCab RTFDefaultSettingsProc() { return GetDefaultSettings(); }

/// A workbook has no settings to describe.
void SpreadsheetParamDescProc(KSCab /*settings*/, KSCab /*description*/) {}

}  // namespace

void RegisterRtfConvHandler() {
  gRtfCallbacks = CreateCallbacks({.defaultSettings = &RTFDefaultSettingsProc,
                                   .describeParameters = &RTFParamDescProc,
                                   .settingsDialog = &RTFSettingsDlgProc,
                                   .convertFile = &RtfConvertFileProc,
                                   .convertStream = &RtfConvertStreamProc,
                                   .convertStructNode = &RtfConvertStructNodeProc});
  // Both handlers share one set of callbacks and differ in extension, name and id, so RtfTermProc
  // ends both at once.
  RegisterHandler({"rtf"}, IDS_FORMAT_RTF, kRtfHandlerID, gRtfCallbacks);
  RegisterHandler({"doc"}, IDS_FORMAT_DOC, kDocHandlerID, gRtfCallbacks);
}

void RegisterSpreadsheetConvHandler() {
  // The members left out stay null: this format has no default settings, no dialog and no stream
  // or structure node conversion.
  gSpreadsheetCallbacks =
      CreateCallbacks({.describeParameters = &SpreadsheetParamDescProc, .convertFile = &SpreadsheetConvertFileProc});
  RegisterHandler({"xml"}, IDS_FORMAT_SPREADSHEET, kSpreadsheetHandlerID, gSpreadsheetCallbacks);
}

void RegisterAccTextConvHandler() {
  gAccTextCallbacks =
      CreateCallbacks({.describeParameters = &AccTextParamDescProc, .convertFile = &AccTextConvertProc});
  RegisterHandler({"txt", kTextFileType}, IDS_FORMAT_ACCTEXT, kAccTextHandlerID, gAccTextCallbacks);
}

void RtfTermProc() { DestroyCallbacks(gRtfCallbacks); }

void SpreadsheetTermProc() { DestroyCallbacks(gSpreadsheetCallbacks); }

void AccTextTermProc() { DestroyCallbacks(gAccTextCallbacks); }
