// The file that a conversion writes to.
#pragma once

#include "foundation/holders.h"

class OutputFile {
 public:
  /// Creates or empties the file. Raises when that fails.
  void Open(KSPathName path, KSFileSys fileSys);
  /// Whether the file was emptied through this object, so that what is there now is its own.
  bool WasOpened() const { return wasOpened_; }
  KSStm stream() const { return stream_.get(); }

  /// Raises when what was written could not be stored.
  void Close();
  /// Closes what is still open, and lets no error out.
  void Abandon() noexcept;

 private:
  ScopedFile file_;
  ScopedStm stream_;
  bool wasOpened_ = false;
};
