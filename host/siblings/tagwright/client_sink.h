// Handing inferred structure to a plug-in.
#pragma once

#include "host/siblings/tagwright/structure_sink.h"
#include "sdk/tectra.h"

namespace host::tagwright {

/// Passes everything to the callbacks of `options`, which must outlive it.
class ClientSink : public StructureSink {
 public:
  /// Raises when a callback is missing.
  explicit ClientSink(const TectraOptions& options);

  Object AddElement(Object parent, const char* type) override;
  void AddContent(Object element, ContentElement& container) override;
  void AddAnnotation(Object element, Object annotation) override;
  void SetAttribute(Object element, const char* key, const char* owner, Object value) override;
  void SetContents(Object contents, Object resources) override;

 private:
  const TectraOptions& options_;
  Object top_;
};

}  // namespace host::tagwright
