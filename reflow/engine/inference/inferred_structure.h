// The structure that Tagwright inferred for one page of an untagged document.
#pragma once

#include "foundation/memory/containers.h"
#include "sdk/types.h"

/// Owns its objects: they are in the document for as long as it lives.
class InferredStructure : public CmiAlloc {
 public:
  explicit InferredStructure(PDDoc doc) : doc_(doc) {}
  InferredStructure(const InferredStructure&) = delete;
  InferredStructure& operator=(const InferredStructure&) = delete;
  ~InferredStructure();

  MoxObj contents;   ///< The page's content, with marks.
  MoxObj resources;  ///< An indirect dictionary.
  MoxObj root;
  MoxObj parents;  ///< The owner of each MCID.

  /// Takes over an object that was made for this structure, and returns it.
  MoxObj Own(MoxObj object);

  /// Makes `root` the catalog's structure tree. The document's own must have been saved.
  void InstallStructTreeRoot() const;
  /// Takes `root` out of the catalog, if it is there.
  void CleanupStructTreeRoot() const;

 private:
  PDDoc doc_;
  miVector<MoxObj> owned_;
};
