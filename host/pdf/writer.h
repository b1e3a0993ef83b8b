// Saving a copy of a document.
#pragma once

#include <string>
#include <vector>

namespace host {

class Document;

struct SaveOptions {
  /// Dictionary entries whose keys begin with one of these are left out, with all that only they refer to.
  std::vector<std::string> omittedKeyPrefixes;
};

/// Writes the objects that are in use, with the unsaved edits and under the same encryption. The document stays exactly
/// as it is. Raises when the file cannot be written, or is the document's own.
void SaveCopy(Document& document, const std::string& path, const SaveOptions& options = {});

}  // namespace host
