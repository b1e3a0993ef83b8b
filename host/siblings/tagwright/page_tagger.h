// Inferring the structure of pages, and handing it to a sink.
#pragma once

#include "host/siblings/tagwright/page_layout.h"
#include "host/siblings/tagwright/structure_sink.h"

namespace host::tagwright {

struct Part;

/// What the tagged content is for.
enum class Purpose {
  kStandsForPage,
  kLaidOutAnew,  ///< Without what is left unmarked.
};

/// A paragraph may run on from one page that is tagged to the next.
class PageTagger {
 public:
  PageTagger(Document& document, StructureSink& sink) : document_(document), sink_(sink) {}

  /// Only the sink changes the page.
  void Tag(const Page& page, Purpose purpose);

 private:
  /// The element that gets the part's content. `previous` is the page's part before it, or null.
  Object ElementFor(const Part& part, const Part* previous);
  Object AddBlock(const Block& block);

  Document& document_;
  StructureSink& sink_;
  Block lastBlock_;
  Object blockElement_;
  Object linkElement_;
};

}  // namespace host::tagwright
