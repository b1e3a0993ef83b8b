#include "host/siblings/tagwright/page_analysis.h"

namespace host::tagwright {

PageAnalysis AnalyzeInDocument(const Page& page, PageContent& content, const ContentReader& read) {
  Document& document = page.Owner();
  MarginLineBook& marginLines = document.Attachment<MarginLineBook>();
  const std::vector<MarginLine> nearby = marginLines.Around(page.Number(), [&](int32_t other) {
    const Page& neighbour = document.PageAt(other);
    return MarginLinesOf(neighbour, read(neighbour));
  });
  Furnishing furnishing{.nearby = nearby};
  PageAnalysis analysis{.layout = AnalyzePage(content, page.CropBox(), Scope::kAllContent, &furnishing)};
  marginLines.Keep(page.Number(), std::move(furnishing.margins));
  analysis.furniture = std::move(furnishing.furniture);
  return analysis;
}

}  // namespace host::tagwright
