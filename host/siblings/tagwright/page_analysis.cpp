#include "host/siblings/tagwright/page_analysis.h"

#include <map>
#include <optional>

#include "host/siblings/tagwright/form_fields.h"

namespace host::tagwright {
namespace {

/// The lists that the pages analysed so far end in, for the page after each to go on with.
struct ListTails {
  explicit ListTails(const Document&) {}
  std::map<int32_t, std::optional<ListTail>> ofPage;
};

}  // namespace

PageAnalysis AnalyzeInDocument(const Page& page, PageContent& content, const ContentReader& read) {
  Document& document = page.Owner();
  MarginLineBook& marginLines = document.Attachment<MarginLineBook>();
  const std::vector<MarginLine> nearby = marginLines.Around(page.Number(), [&](int32_t other) {
    const Page& neighbour = document.PageAt(other);
    return MarginLinesOf(neighbour, read(neighbour));
  });
  Furnishing furnishing{.nearby = nearby};
  std::map<int32_t, std::optional<ListTail>>& listTails = document.Attachment<ListTails>().ofPage;
  const auto listBefore = listTails.find(page.Number() - 1);
  PageAnalysis analysis{.layout = AnalyzePage(content, page.CropBox(), Scope::kAllContent, &furnishing,
                                              listBefore == listTails.end() ? std::nullopt : listBefore->second,
                                              WordBreakingOf(document))};
  PlaceFieldWidgets(content, FieldWidgetsOf(page), analysis.layout);
  listTails[page.Number()] = analysis.layout.listTail;
  marginLines.Keep(page.Number(), std::move(furnishing.margins));
  analysis.furniture = std::move(furnishing.furniture);
  return analysis;
}

}  // namespace host::tagwright
