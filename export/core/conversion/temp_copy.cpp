/*
 * Saves a document to a temporary file, opens it as a separate document, and disposes of both at
 * the end.
 */
#include "export/core/conversion/temp_copy.h"

#include "foundation/callback.h"
#include "sdk/kest_view.h"

KSBool TempDocAuthProc(PDDoc doc, void* /*source*/) { return KVAuthorizeDoc(doc); }

TempCopy::~TempCopy() {
  if (doc_ != nullptr) {
    miIgnoreErrors([&] {
      // Changes to the copy are to be dropped, so its save flags are cleared before closing.
      PDDocClearFlags(doc_, kPDDocAllSaveFlags);
      PDDocClose(doc_);
    });
  }
  // The file is removed only after the document on it is closed.
  if (path_.path() != nullptr) miIgnoreErrors([&] { path_.rmFile(); });
}

void TempCopy::Make(PDDoc source) {
  if (!path_.makeTemp()) return;
  const PDDocCopyParamsRec params{.path = path_.path(), .fileSys = path_.fileSys()};
  PDDocCopyToFile(source, &params);
  const CallBackProc<PDAuthProc> authorize(&TempDocAuthProc);
  doc_ = PDDocOpen(path_.path(), path_.fileSys(), authorize.get(), source, false);
}
