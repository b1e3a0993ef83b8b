// Writing inferred structure into a document.
#pragma once

#include <vector>

#include "host/pdf/document.h"
#include "host/siblings/tagwright/structure_sink.h"

namespace host::tagwright {

/// Builds a structure tree beside the document, which stays as it is until `Commit`.
class DocumentSink : public StructureSink {
 public:
  explicit DocumentSink(Document& document);

  /// What follows is about this page.
  void BeginPage(const Page& page);
  void Commit();

  Object AddElement(Object parent, const char* type) override;
  void AddContent(Object element, ContentElement& container) override;
  void AddAnnotation(Object element, Object annotation) override;
  void SetAttribute(Object element, const char* key, const char* owner, Object value) override;
  void SetContents(Object contents, Object resources) override;
  /// Handed over by `Commit`, once the page's new content is in place.
  void KeepDigest(HandedDigest&& handed) override;

 private:
  struct Kept {
    int32_t page = 0;
    HandedDigest handed;
  };

  struct Edit {
    Object dict;
    const char* key = nullptr;
    Object value;
  };

  Object NewElement(Object parent, const char* type);
  /// Enters `parents` in the parent tree, and has `key` of `dict` point to them.
  void AddParents(Object dict, const char* key, Object parents);

  Document& document_;
  Object root_;
  Object top_;
  Object parentTree_;  ///< Its /Nums.
  Object page_;
  Object pageParents_;
  std::vector<Edit> edits_;
  std::vector<Kept> kept_;
  int32_t pageNumber_ = 0;
};

/// Says in the catalog that the document has tags.
void MarkAsTagged(Document& document);

}  // namespace host::tagwright
