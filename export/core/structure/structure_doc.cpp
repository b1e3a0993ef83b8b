/*
 * Opens a structure document on construction and closes it on destruction, where errors are
 * swallowed because a destructor must not throw.
 */
#include "export/core/structure/structure_doc.h"

#include "foundation/errors/guard.h"

StructureDoc::StructureDoc(PDDoc doc, const TrelliConfigRec& config, const TrelliPrivConfigRec& privateConfig)
    : client_(privateConfig.client), doc_(TrelliDocOpen(doc, client_, &config, &privateConfig)) {
  if (doc_ == nullptr) miRaise(kErrGeneral);
}

StructureDoc::~StructureDoc() {
  miIgnoreErrors([&] { TrelliDocClose(client_, doc_); });
}
