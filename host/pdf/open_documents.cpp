#include "host/pdf/open_documents.h"

#include <map>

#include "host/runtime/errors.h"
#include "host/runtime/host.h"

namespace host {
namespace {

struct OpenDocuments : std::map<const Document*, std::unique_ptr<Document>> {};

}  // namespace

Document& AdoptDocument(std::unique_ptr<Document> document) {
  Document& adopted = *document;
  State<OpenDocuments>().emplace(&adopted, std::move(document));
  return adopted;
}

void CloseDocument(Document& document) {
  const auto closing = State<OpenDocuments>().extract(&document);
  if (closing.empty()) Raise(kErrBadParameter);
  if (!document.IsScratch() && !document.IsLocked()) State<DocumentObserver>().willClose(document);
}

}  // namespace host
