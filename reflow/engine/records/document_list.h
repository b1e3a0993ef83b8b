// The records of all documents that a request has touched.
#pragma once

#include "foundation/memory/containers.h"
#include "reflow/engine/records/document_info.h"
#include "sdk/tectra.h"

class DocumentListRec : public CmiAlloc {
 public:
  DocumentListRec();
  DocumentListRec(const DocumentListRec&) = delete;
  DocumentListRec& operator=(const DocumentListRec&) = delete;
  ~DocumentListRec();

  // "Get" gives null when there is no record, and "SafeGet" makes one.
  DocumentInfoRec* GetDocumentInfo(PDDoc doc);
  DocumentInfoRec& SafeGetDocumentInfo(PDDoc doc);
  PageInfoRec* GetPageInfo(PDDoc doc, PDPage page);
  PageInfoRec& SafeGetPageInfo(PDDoc doc, PDPage page);
  /// Unreflows the document and forgets it.
  void DeleteDocumentInfo(PDDoc doc);
  /// The same, unless a reflow or an undo of the document is under way, whose record must outlive it: the record is
  /// then marked, and goes when that request ends, through `DeleteMarkedDocumentInfo`.
  void DeleteDocumentInfoOnceIdle(PDDoc doc);
  /// At the end of a request, however it ends: deletes the record of the document when it was marked while busy.
  void DeleteMarkedDocumentInfo(PDDoc doc);

 private:
  static void HandleTectraUpdate(PDDoc doc, TectraAction action, void* list);

  miMap<PDDoc, DocumentInfoRec> documents_;
};

/// Made on first use.
DocumentListRec& GetTheDocList();
void DestroyTheDocList();

/// Frees all that Reflow holds, when it is unloaded.
void CleanupReflowData();
