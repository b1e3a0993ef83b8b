// Tagwright, the service that infers paragraphs, figures and links where a document has no tags.
#pragma once

namespace host {

class Document;

/// The table "Tectra".
void ServeTagwright();

/// While it lives, `document` changes only as one page is laid out anew, or as pages are given their own content back,
/// which changes what no other page shows: what was read of the pages around that page for its inference holds.
class PageLayoutEdits {
 public:
  explicit PageLayoutEdits(Document& document);
  PageLayoutEdits(const PageLayoutEdits&) = delete;
  PageLayoutEdits& operator=(const PageLayoutEdits&) = delete;
  ~PageLayoutEdits();

 private:
  Document& document_;
};

}  // namespace host
