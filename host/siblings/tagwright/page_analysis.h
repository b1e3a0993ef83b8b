// The analysis of a page of a document, whose neighbours tell which of its lines run over the pages.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/pdf/document.h"
#include "host/siblings/tagwright/fragments.h"
#include "host/siblings/tagwright/furniture.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// The blocks of all that a page shows with their groups, and its furniture apart from them.
struct PageAnalysis {
  Layout layout;
  std::vector<Furniture> furniture;
};

/// What a page shows, as it was first drawn, and the fragments of all its text once they were found for its margin
/// lines, for its own analysis.
struct PageReading {
  PageContent content;
  std::optional<std::vector<Fragment>> fragments;
};

/// Gives another page of the document as it was read, or reads it.
using ContentReader = std::function<PageReading&(const Page& page)>;

/// Analyses what `page` shows, and keeps its margin lines in its document for the pages around it. `read` is asked
/// for those pages whose margin lines the document has not kept yet.
PageAnalysis AnalyzeInDocument(const Page& page, PageReading& reading, const ContentReader& read);

}  // namespace host::tagwright
