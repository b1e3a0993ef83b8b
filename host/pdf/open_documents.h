// The documents that the running host has open. Those still open when it ends are closed then.
#pragma once

#include <functional>
#include <memory>

#include "host/pdf/document.h"

namespace host {

/// Who is told of what happens to a document, while its objects are still readable. Kept in `State`.
struct DocumentObserver {
  std::function<void(Document&)> willSave = [](Document&) {};
  std::function<void(Document&)> willClose = [](Document&) {};
};

/// Keeps `document` open until `CloseDocument`.
Document& AdoptDocument(std::unique_ptr<Document> document);

/// Raises for a document that was not adopted.
void CloseDocument(Document& document);

}  // namespace host
