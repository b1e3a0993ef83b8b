// Keeps Reflow's own edits from marking a document as modified.
#pragma once

#include "foundation/errors/guard.h"
#include "sdk/pd_model.h"

/// A document that is unmodified at the start of its scope is so at the end. Scopes may nest.
class ModifiedFlagKeeper {
 public:
  explicit ModifiedFlagKeeper(PDDoc doc) : doc_(doc), savedFlags_(PDDocGetFlags(doc)) {}
  ModifiedFlagKeeper(const ModifiedFlagKeeper&) = delete;
  ModifiedFlagKeeper& operator=(const ModifiedFlagKeeper&) = delete;

  ~ModifiedFlagKeeper() {
    miIgnoreErrors([&] {
      const uint32_t gained = PDDocGetFlags(doc_) & ~savedFlags_;
      if ((gained & kPDDocModified) != 0) PDDocClearFlags(doc_, gained);
    });
  }

 private:
  PDDoc doc_;
  uint32_t savedFlags_;
};
