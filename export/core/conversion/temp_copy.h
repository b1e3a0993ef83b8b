// A copy of a document that can be tagged without touching the user's own.
#pragma once

#include "foundation/files/path_name.h"

/// Lets the viewer authorise the copy, which is encrypted like its source.
KSBool TempDocAuthProc(PDDoc doc, void* source);

/// Closes the copy and removes its file at the end of its scope.
class TempCopy {
 public:
  TempCopy() = default;
  TempCopy(const TempCopy&) = delete;
  TempCopy& operator=(const TempCopy&) = delete;
  ~TempCopy();

  /// Saves `source` to a temporary file and opens that. Raises when either fails.
  void Make(PDDoc source);
  /// Null until it is made, and when the host had no place for it.
  PDDoc get() const { return doc_; }

 private:
  CKSPathName path_;
  PDDoc doc_ = nullptr;
};
