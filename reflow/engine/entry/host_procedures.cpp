/*
 * Links the viewer to the records that are kept for each document. The viewer calls the registered
 * procedures to ask whether a document can be reflowed, to reflow a page and to restore the
 * document, and its notifications suspend a reflow or drop a record. Reflowing and restoring find
 * the record through the document list, run under a guard that turns an error into false, and hold
 * scope objects that clean up afterwards.
 */
#include "reflow/engine/entry/host_procedures.h"

#include "foundation/callback.h"
#include "reflow/content/errors/debug_note.h"
#include "reflow/engine/records/activity.h"
#include "reflow/engine/records/document_list.h"
#include "reflow/engine/records/views.h"
#include "reflow/engine/structure/mark_info.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view_ui.h"
#include "sdk/tectra.h"

namespace {

// Shows the wait cursor for as long as it lives. The former cursor comes back in the destructor,
// so an early return restores it too, and an error in doing so is dropped because a destructor
// must not raise.
class BusyCursor {
 public:
  BusyCursor() : previous_(KVSysGetCursor()) { KVSysSetCursor(KVSysGetStandardCursor(kWaitCursor)); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
  ~BusyCursor() {
    miIgnoreErrors([&] { KVSysSetCursor(previous_); });
  }

 private:
  KVCursor previous_;
};

/// Deletes the record of the document when it was marked while a request was busy with it, however that request ends.
class MarkedRecordDeletion {
 public:
  explicit MarkedRecordDeletion(PDDoc doc) : doc_(doc) {}
  MarkedRecordDeletion(const MarkedRecordDeletion&) = delete;
  MarkedRecordDeletion& operator=(const MarkedRecordDeletion&) = delete;
  ~MarkedRecordDeletion() {
    miIgnoreErrors([&] { GetTheDocList().DeleteMarkedDocumentInfo(doc_); });
  }

 private:
  PDDoc doc_;
};

KSBool CanReflowDocProc(PDDoc doc) { return CanReflowDoc(doc); }
KSBool ReflowPageProc(PDPage page, KSFixed width) { return ReflowPageToWidth(page, width); }
KSBool UnreflowDocProc(PDDoc doc) { return UnreflowDoc(doc); }

void NoOpNotificationProc(void* /*data*/) {}

// The view may close while a request still uses the record, so the record is not deleted outright
// here. A deletion that had to wait is made up for by `MarkedRecordDeletion` when the request
// ends.
void ViewDocClosingProc(KVDoc view, void* /*data*/) { GetTheDocList().DeleteDocumentInfoOnceIdle(KVDocGetPDDoc(view)); }

void DocTempUnreflowProc(PDDoc doc, void* /*data*/) {
  // A document without a record has no reflow to suspend, so nothing is done and no record is
  // asked for.
  if (DocumentInfoRec* info = GetTheDocList().GetDocumentInfo(doc)) info->TempUnreflow();
}

void DocTempUnreflowRestoreProc(PDDoc doc, void* /*data*/) {
  if (DocumentInfoRec* info = GetTheDocList().GetDocumentInfo(doc)) info->TempUnreflowRestore();
}

void ViewTempUnreflowProc(KVDoc view, void* data) { DocTempUnreflowProc(KVDocGetPDDoc(view), data); }

void ViewTempUnreflowRestoreProc(KVDoc view, void* data) { DocTempUnreflowRestoreProc(KVDocGetPDDoc(view), data); }

// The notification's type fixes the signature of the procedure, so a handler with the wrong
// parameters does not compile. This must be checked here, since the viewer gets the callback
// untyped.
template <typename... Args>
void Register(KVNotification<Args...> notification, typename KVNotification<Args...>::Procedure procedure) {
  KVAppRegisterNotification(notification.number, gExtensionID, miUntyped(miCreateCallback(procedure)), nullptr);
}

}  // namespace

bool CanReflowDoc(PDDoc doc) {
  // An untagged document can be reflowed only when Tectra is there to infer its structure.
  if (!IsTaggedPDF(doc) && gTectraHFT == nullptr) return false;
  return !PDDocForbidsReflow(doc) && !FailedToReflowBefore(doc);
}

// Looks at the pages in view, the last one included, and stops at the first refused one. Without a
// record or a view, or after an error, the answer is false. A negative first page number ends the
// loop at once.
bool FailedToReflowBefore(PDDoc doc) {
  bool failed = false;
  miTry([&] {
    DocumentInfoRec* info = GetTheDocList().GetDocumentInfo(doc);
    KVPageView view = info != nullptr ? PageViewOf(doc) : nullptr;
    if (view == nullptr) return;
    const int32_t last = KVPageViewGetLastPage(view);
    for (int32_t number = KVPageViewGetFirstPage(view); number >= 0 && number <= last && !failed; ++number) {
      const PageInfoRec* page = info->GetPageInfoByPageNumber(number);
      failed = page != nullptr && page->DontReflowThisPage();
    }
  });
  return failed;
}

bool ReflowPageToWidth(PDPage page, KSFixed width) {
  if (gDoNotReflow || page == nullptr) return false;
  bool reflowed = false;
  const KSErrorCode error = miTry([&] {
    PDDoc doc = PDPageGetDoc(page);
    KVPageView view = PageViewOf(doc);
    // This leaves only the lambda: the result stays false, and no note is shown as there is no
    // error.
    if (view == nullptr) return;
    // Declared before the record and the cursor, so it is destroyed last, when nothing here uses
    // `info` any more.
    const MarkedRecordDeletion deletion(doc);
    DocumentInfoRec& info = GetTheDocList().SafeGetDocumentInfo(doc);
    const BusyCursor cursor;
    reflowed = info.ReflowThisPage(page, width, KVPageViewGetZoom(view));
  });
  // When an error cuts the work short, `reflowed` was never assigned and is still false.
  if (error != 0) DebugKVAlertNoteForErrorCode(error);
  return reflowed;
}

bool UnreflowDoc(PDDoc doc) {
  bool restored = false;
  miTry([&] {
    DocumentInfoRec* info = GetTheDocList().GetDocumentInfo(doc);
    if (info == nullptr) return;
    const MarkedRecordDeletion deletion(doc);
    const BusyCursor cursor;
    restored = info->UnreflowThisDoc();
  });
  return restored;
}

void RegisterHostProcedures() {
  static ReflowProcsRec procedures;  // The viewer keeps a pointer to it.
  procedures = {.canReflow = miCreateCallback(&CanReflowDocProc),
                .reflowPage = miCreateCallback(&ReflowPageProc),
                .unreflow = miCreateCallback(&UnreflowDocProc)};
  KVAppSetReflowProcs(&procedures);

  Register(kAppDidInitialize, &NoOpNotificationProc);
  Register(kViewDocWillClose, &ViewDocClosingProc);
  // Each notice that pages will be used has a counterpart for when that is over, for documents and
  // for views. The two must stay paired, or a suspended reflow is not restored.
  Register(kDocWillUsePages, &DocTempUnreflowProc);
  Register(kDocDidUsePages, &DocTempUnreflowRestoreProc);
  Register(kViewDocWillUsePages, &ViewTempUnreflowProc);
  Register(kViewDocDidUsePages, &ViewTempUnreflowRestoreProc);
}
