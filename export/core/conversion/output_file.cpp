/*
 * Opens, closes and abandons the file and the stream on top of it, with the stream closed first.
 */
#include "export/core/conversion/output_file.h"

void OutputFile::Open(KSPathName path, KSFileSys fileSys) {
  KSFile file = nullptr;
  if (const KSErrorCode code = KSFileSysOpenFile(fileSys, path, kFileWrite | kFileCreate, &file)) miRaise(code);
  file_.reset(file);
  // Set before the stream is made, so that the emptied file is still cleaned up if that fails.
  wasOpened_ = true;
  stream_.reset(KSFileStmWrOpen(file, 0));
  if (stream_ == nullptr) miRaise(kErrNoMemory);
}

void OutputFile::Close() {
  KSStmClose(stream_.release());
  if (const KSErrorCode code = KSFileClose(file_.release())) miRaise(code);
}

void OutputFile::Abandon() noexcept {
  stream_.reset();
  file_.reset();
}
