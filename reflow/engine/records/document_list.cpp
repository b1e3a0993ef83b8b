/*
 * Keeps one record for each document that a request has touched, and decides when a record may go.
 * Deleting one undoes its pages, and the host may call back meanwhile, so deletions run with
 * `gDoNotReflow` set. When Tectra reports a changed structure, an idle record is deleted at once,
 * while a busy one is only marked and waits for `DeleteMarkedDocumentInfo` at the end of its
 * request.
 */
#include "reflow/engine/records/document_list.h"

#include <utility>

#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "reflow/engine/records/activity.h"
#include "sdk/tectra.h"

namespace {

/// Not a smart pointer: at the exit of a process that never unloaded the plug-in, there is no host left to call.
DocumentListRec* gDocumentList = nullptr;

}  // namespace

DocumentListRec::DocumentListRec() {
  // The list's own address comes back as `list` in `HandleTectraUpdate`, so the registration must
  // not outlive the list.
  if (gTectraHFT != nullptr) TectraRegisterUpdateProc(Reflow_K, &HandleTectraUpdate, this);
}

DocumentListRec::~DocumentListRec() {
  // A table without these services has one placeholder in both slots.
  if (gTectraHFT != nullptr &&
      gTectraHFT[TectraUnregisterUpdateProc.kNumber] != gTectraHFT[TectraRegisterUpdateProc.kNumber]) {
    miIgnoreErrors([] { TectraUnregisterUpdateProc(Reflow_K); });
  }
}

DocumentInfoRec* DocumentListRec::GetDocumentInfo(PDDoc doc) {
  const auto found = documents_.find(doc);
  return found != documents_.end() ? &found->second : nullptr;
}

DocumentInfoRec& DocumentListRec::SafeGetDocumentInfo(PDDoc doc) {
  // The first `doc` is the key and the second the constructor's argument. A record that exists is
  // returned as it is.
  return documents_.try_emplace(doc, doc).first->second;
}

PageInfoRec* DocumentListRec::GetPageInfo(PDDoc doc, PDPage page) {
  DocumentInfoRec* info = GetDocumentInfo(doc);
  return info != nullptr ? info->GetPageInfo(page) : nullptr;
}

PageInfoRec& DocumentListRec::SafeGetPageInfo(PDDoc doc, PDPage page) {
  return SafeGetDocumentInfo(doc).SafeGetPageInfo(page);
}

void DocumentListRec::DeleteDocumentInfo(PDDoc doc) {
  // The redraws of the last undo must not bring the record back.
  const ScopedFlag noReflow(gDoNotReflow);
  // `extract` takes the record out of the map before it is destroyed, so a callback during the
  // undo no longer finds it.
  documents_.extract(doc);
}

void DocumentListRec::HandleTectraUpdate(PDDoc doc, TectraAction action, void* list) {
  if (list == nullptr || action != TectraAction::kStructureChanged) return;
  auto& documents = *static_cast<DocumentListRec*>(list);
  documents.DeleteDocumentInfoOnceIdle(doc);
}

void DocumentListRec::DeleteDocumentInfoOnceIdle(PDDoc doc) {
  DocumentInfoRec* info = GetDocumentInfo(doc);
  if (info == nullptr) return;
  if (info->IsBusy()) {
    info->MarkForDeletion();
  } else {
    DeleteDocumentInfo(doc);
  }
}

void DocumentListRec::DeleteMarkedDocumentInfo(PDDoc doc) {
  const DocumentInfoRec* info = GetDocumentInfo(doc);
  // The busy test matters when a nested request ends inside another: the record must then wait for
  // the outer one.
  if (info != nullptr && info->IsMarkedForDeletion() && !info->IsBusy()) DeleteDocumentInfo(doc);
}

DocumentListRec& GetTheDocList() {
  if (gDocumentList == nullptr) gDocumentList = new DocumentListRec;
  return *gDocumentList;
}

void DestroyTheDocList() {
  const ScopedFlag noReflow(gDoNotReflow);
  // The pointer is cleared before the destructor runs, so a callback from there cannot reach the
  // list that is going.
  delete std::exchange(gDocumentList, nullptr);
}

void CleanupReflowData() {
  // The records hold role maps, so they go before the role map data.
  DestroyTheDocList();
  DestroyRoleMapData();
}
