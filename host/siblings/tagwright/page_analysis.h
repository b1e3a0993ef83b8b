// The analysis of a page of a document, whose neighbours tell which of its lines run over the pages.
#pragma once

#include <functional>
#include <vector>

#include "host/pdf/document.h"
#include "host/siblings/tagwright/furniture.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::tagwright {

/// The blocks of all that a page shows with their groups, and its furniture apart from them.
struct PageAnalysis {
  Layout layout;
  std::vector<Furniture> furniture;
};

/// Gives what another page of the document shows, as it was first drawn.
using ContentReader = std::function<const PageContent&(const Page& page)>;

/// Analyses `content`, which `page` shows, and keeps its margin lines in its document for the pages around it. `read`
/// is asked for those pages whose margin lines the document has not kept yet.
PageAnalysis AnalyzeInDocument(const Page& page, PageContent& content, const ContentReader& read);

}  // namespace host::tagwright
