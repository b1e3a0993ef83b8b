#include "host/siblings/tagwright/page_analysis.h"

#include <map>
#include <optional>

#include "host/siblings/tagwright/form_fields.h"
#include "host/siblings/tagwright/table_notes.h"

namespace host::tagwright {
namespace {

/// The lists that the pages analysed so far end in, for the page after each to go on with.
struct ListTails {
  explicit ListTails(const Document&) {}
  std::map<int32_t, std::optional<ListTail>> ofPage;
};

/// The heads of the tables that the pages analysed so far end in, for the page after each to go on with.
struct TableTails {
  explicit TableTails(const Document&) {}
  std::map<int32_t, std::optional<TableHead>> ofPage;
};

/// The fragments of all the text that `reading` holds of `page`, found now unless they were found before.
std::vector<Fragment>& FragmentsOf(const Page& page, PageReading& reading) {
  if (!reading.fragments) reading.fragments = FindFragments(reading.content, page.CropBox(), Scope::kAllContent);
  return *reading.fragments;
}

}  // namespace

PageAnalysis AnalyzeInDocument(const Page& page, PageReading& reading, const ContentReader& read) {
  Document& document = page.Owner();
  MarginLineBook& marginLines = document.Attachment<MarginLineBook>();
  const std::vector<MarginLine> nearby = marginLines.Around(page.Number(), [&](int32_t other) {
    const Page& neighbour = document.PageAt(other);
    PageReading& around = read(neighbour);
    return MarginLinesOf(around.content, FragmentsOf(neighbour, around), neighbour.CropBox());
  });
  Furnishing furnishing{.nearby = nearby};
  std::map<int32_t, std::optional<ListTail>>& listTails = document.Attachment<ListTails>().ofPage;
  const auto listBefore = listTails.find(page.Number() - 1);
  std::map<int32_t, std::optional<TableHead>>& tableTails = document.Attachment<TableTails>().ofPage;
  const auto tableBefore = tableTails.find(page.Number() - 1);
  std::vector<Fragment> fragments = std::move(FragmentsOf(page, reading));
  reading.fragments.reset();
  const NotesOfPage notes(page.Number());
  PageAnalysis analysis{
      .layout = AnalyzePage(reading.content, std::move(fragments), page.CropBox(), Scope::kAllContent, &furnishing,
                            listBefore == listTails.end() ? std::nullopt : listBefore->second, WordBreakingOf(document),
                            tableBefore == tableTails.end() ? std::nullopt : tableBefore->second)};
  PlaceFieldWidgets(reading.content, FieldWidgetsOf(page), analysis.layout);
  listTails[page.Number()] = analysis.layout.listTail;
  tableTails[page.Number()] = analysis.layout.tableTail;
  marginLines.Keep(page.Number(), std::move(furnishing.margins));
  analysis.furniture = std::move(furnishing.furniture);
  return analysis;
}

}  // namespace host::tagwright
