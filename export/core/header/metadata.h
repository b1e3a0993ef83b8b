// What the header tells of the application and of the document.
#pragma once

#include <optional>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

class RTFContext;

/// An entry of the document's information dictionary, as a PDF text string that `c_str` ends with a whole zero unit.
/// Empty when there is none.
miString GetDocInfo(PDDoc doc, const char* key);
/// None when the entry is absent or no valid date.
std::optional<KSTimeRec> GetDocInfoDate(PDDoc doc, const char* key);

class RTFMetadataMgr : public CmiAlloc {
 public:
  /// The generator group, then the info group.
  miString EmitAllMetadata(const RTFContext& ctx) const { return EmitGenerator() + EmitInfoGroup(ctx); }
  static miString EmitGenerator();
  /// Empty without a document.
  static miString EmitInfoGroup(const RTFContext& ctx);
};
