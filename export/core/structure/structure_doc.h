// The owner of an open structure document.
#pragma once

#include "sdk/trelli.h"

class StructureDoc {
 public:
  /// Opens the structure of `doc` for the client that `privateConfig` names. Raises on failure.
  StructureDoc(PDDoc doc, const TrelliConfigRec& config, const TrelliPrivConfigRec& privateConfig);
  StructureDoc(const StructureDoc&) = delete;
  StructureDoc& operator=(const StructureDoc&) = delete;
  ~StructureDoc();

  TrelliDoc get() const { return doc_; }

 private:
  KSAtom client_;
  TrelliDoc doc_;
};
